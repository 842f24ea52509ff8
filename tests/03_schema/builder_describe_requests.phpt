--TEST--
DescriptorBuilder: describe() reads opcache's shared literal lists in every request and changes none
--EXTENSIONS--
korvel
--SKIPIF--
<?php
if (!getenv('KORVEL_SO') || !getenv('KORVEL_CGI')) die('skip needs KORVEL_SO and KORVEL_CGI');
?>
--FILE--
<?php
require __DIR__ . '/../inc/cgi.inc';
// Generated-style classes: the lists are literals, which opcache keeps in shared memory for every
// request of the process. A refused list is literal too.
echo korvel_cgi_run(<<<'PHP'
<?php
use KorvelDescriptorBuilder as B;
class Item extends KorvelMessage
{
    protected $id = null;
    protected $tags = [];
    protected $child = null;
    protected $Mixed_Case = null;
    public static function getDescriptor()
    {
        static $descriptor = null;
        return $descriptor ??= B::describe('t.Item', [
            [1, Korvel::TYPE_INT64, 'id', B::FIELD_OPTIONAL | B::FIELD_IMPLICIT_PRESENCE],
            [2, Korvel::TYPE_STRING, 'tags', B::FIELD_REPEATED],
            [3, Korvel::TYPE_MESSAGE, 'child', B::FIELD_OPTIONAL, null, Item::class, 'pick'],
            [4, Korvel::TYPE_STRING, 'Mixed_Case', B::FIELD_OPTIONAL, 'mixedCase', null, 'pick', 'dflt'],
        ], B::OPTION_UNKNOWN_FIELDS | B::OPTION_NATIVE_VALUES, [[100, 200]]);
    }
}
function refused(): void
{
    try {
        B::describe('t.Bad', [[1, Korvel::TYPE_INT32, 'a', 0], [1, Korvel::TYPE_INT32, 'b', 0]]);
    } catch (InvalidArgumentException $e) {
        echo $e->getMessage(), "\n";
    }
}
$m = new Item(['id' => 7, 'tags' => ['a', 'b'], 'child' => new Item(['id' => 1])]);
$bytes = $m->serializeToString();
$back = Item::parseFromString($bytes . "\x98\x06\x05");
echo bin2hex($bytes), ' ', bin2hex($back->serializeToString()), ' ', $back->serializeToJsonString(), "\n";
echo count(Item::getDescriptor()->getFields()), ' fields, ', Item::getDescriptor()->getField(4)->getJsonName(), "\n";
refused();
PHP, 3, ['zend_extension' => 'opcache.so', 'opcache.enable' => 1, 'opcache.enable_cli' => 1]);
?>
--EXPECT--
08071201611201621a080801220464666c74 08071201611201621a080801220464666c74980605 {"id":"7","tags":["a","b"],"child":{"id":"1","mixedCase":"dflt"}}
4 fields, mixedCase
KorvelDescriptorBuilder::describe(): field 1: the number is given twice
08071201611201621a080801220464666c74 08071201611201621a080801220464666c74980605 {"id":"7","tags":["a","b"],"child":{"id":"1","mixedCase":"dflt"}}
4 fields, mixedCase
KorvelDescriptorBuilder::describe(): field 1: the number is given twice
08071201611201621a080801220464666c74 08071201611201621a080801220464666c74980605 {"id":"7","tags":["a","b"],"child":{"id":"1","mixedCase":"dflt"}}
4 fields, mixedCase
KorvelDescriptorBuilder::describe(): field 1: the number is given twice
