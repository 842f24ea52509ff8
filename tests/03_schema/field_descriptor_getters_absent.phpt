--TEST--
FieldDescriptor: a getter whose setting is absent throws, a null default is a stored default
--EXTENSIONS--
korvel
--FILE--
<?php
$fd = new KorvelFieldDescriptor(['required' => true]);
foreach (['getName', 'getType', 'getDefault', 'isExtension'] as $method) {
    try {
        $fd->$method();
        echo "$method: no exception\n";
    } catch (Exception $e) {
        echo "$method: ", get_class($e), " (", $e->getCode(), "): ", $e->getMessage(), "\n";
    }
}

$fd = new KorvelFieldDescriptor(['default' => null, 'extension' => 0]);
var_dump($fd->getDefault(), $fd->isExtension());

echo "-- getDefault returns a copy\n";
$fd = new KorvelFieldDescriptor(['default' => [1, 2]]);
$d = $fd->getDefault();
$d[] = 3;
var_dump($fd->getDefault());
?>
--EXPECT--
getName: InvalidArgumentException (0): name does not have values
getType: InvalidArgumentException (0): type does not have values
getDefault: InvalidArgumentException (0): default does not have values
isExtension: InvalidArgumentException (0): extension does not have values
NULL
bool(false)
-- getDefault returns a copy
array(2) {
  [0]=>
  int(1)
  [1]=>
  int(2)
}
