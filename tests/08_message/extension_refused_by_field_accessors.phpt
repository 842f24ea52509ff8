--TEST--
Message extensions: the field accessors refuse extension fields, the extension accessors ordinary ones
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
KorvelExtensionRegistry::getInstance()->add('M', 100, korvel_test_field('ext', Korvel::TYPE_INT32, ['repeated' => true]));
$m = new M(['id' => 1]);
$m->setExtension('ext', [1]);
$cases = [
    'get' => fn() => $m->get('ext'),
    'has' => fn() => $m->has('ext'),
    'set' => fn() => $m->set('ext', [2]),
    'clear' => fn() => $m->clear('ext'),
    'append' => fn() => $m->append('ext', 2),
    'mutable' => fn() => $m->mutable('ext'),
    'getExt' => fn() => $m->getExt(),
    'hasExt' => fn() => $m->hasExt(),
    'setExt' => fn() => $m->setExt([2]),
    'clearExt' => fn() => $m->clearExt(),
    'appendExt' => fn() => $m->appendExt(2),
    'hasExtension id' => fn() => $m->hasExtension('id'),
    'setExtension id' => fn() => $m->setExtension('id', 2),
];
foreach ($cases as $label => $call) {
    echo "$label: ";
    korvel_test_expect_throw($call);
}
var_dump($m->getExtension('ext'), $m->getId());

echo "clearAll clears the ordinary fields and refuses the extension:\n";
korvel_test_expect_throw(fn() => $m->clearAll());
var_dump($m->getId(), $m->getExtension('ext'));
?>
--EXPECT--
get: InvalidArgumentException: get method can't use for extension value
has: InvalidArgumentException: get method can't use for extension value
set: InvalidArgumentException: set method can't use for extension value
clear: InvalidArgumentException: clear method can't use for extension value
append: InvalidArgumentException: append method can't use for extension value
mutable: InvalidArgumentException: set method can't use for extension value
InvalidArgumentException: get method can't use for extension value
getExt: InvalidArgumentException: get method can't use for extension value
hasExt: InvalidArgumentException: get method can't use for extension value
setExt: InvalidArgumentException: set method can't use for extension value
clearExt: InvalidArgumentException: clear method can't use for extension value
appendExt: InvalidArgumentException: append method can't use for extension value
hasExtension id: InvalidArgumentException: extension id does not find
setExtension id: InvalidArgumentException: extension id does not find
array(1) {
  [0]=>
  int(1)
}
int(1)
clearAll clears the ordinary fields and refuses the extension:
InvalidArgumentException: clear method can't use for extension value
NULL
array(1) {
  [0]=>
  int(1)
}
