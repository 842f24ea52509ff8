--TEST--
Message accessors: snake_case names match exactly, mixed-case field names match in any letter case
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
$m = new M(['user_id' => 7, 'fooBar' => 'fb', 'url' => 'u', 'xml_parser' => 'x', 'UserName' => 'ada']);

echo "user_id:\n";
var_dump($m->getUserId(), $m->get('user_id'));
korvel_test_expect_throw(fn() => $m->get('userId'));
korvel_test_expect_throw(fn() => $m->get('USER_ID'));

echo "fooBar:\n";
var_dump($m->getFooBar(), $m->getfooBar(), $m->get('foobar'), $m->get('fooBar'), $m->get('FOOBAR'));

echo "url and xml_parser:\n";
var_dump($m->getURL(), $m->getUrl(), $m->getXMLParser(), $m->getXmlParser());

echo "UserName:\n";
var_dump($m->getUserName(), $m->get('username'), $m->get('USERNAME'), $m->getUSERNAME());
$m->setUsername('bob');
var_dump($m->get('UserName'));
?>
--EXPECT--
user_id:
int(7)
int(7)
InvalidArgumentException: userId does not find
InvalidArgumentException: M has no field named "userId"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words. Did you mean "user_id"?
InvalidArgumentException: USER_ID does not find
InvalidArgumentException: M has no field named "USER_ID"; its fields: id, user_id, fooBar, items, sub, subs, url, xml_parser, flag, data, ratio, UserName, words. Did you mean "user_id"?
fooBar:
string(2) "fb"
string(2) "fb"
string(2) "fb"
string(2) "fb"
string(2) "fb"
url and xml_parser:
string(1) "u"
string(1) "u"
string(1) "x"
string(1) "x"
UserName:
string(3) "ada"
string(3) "ada"
string(3) "ada"
string(3) "ada"
string(3) "bob"
