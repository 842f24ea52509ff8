--TEST--
KorvelHelper: arguments are parsed as integers by the engine
--EXTENSIONS--
korvel
--FILE--
<?php
foreach (['writeVarint32', 'writeVarint64', 'zigzagEncode32', 'zigzagDecode32', 'zigzagEncode64', 'zigzagDecode64'] as $m) {
    foreach (['abc', [], new stdClass] as $bad) {
        try {
            var_dump(KorvelHelper::$m($bad));
        } catch (TypeError $e) {
            echo get_class($e), ": ", $e->getMessage(), "\n";
        }
    }
    try {
        KorvelHelper::$m();
    } catch (ArgumentCountError $e) {
        echo get_class($e), ": ", $e->getMessage(), "\n";
    }
}
// Numeric strings, booleans and integral floats are integers to the engine.
var_dump(bin2hex(KorvelHelper::writeVarint32("300")), KorvelHelper::zigzagEncode32(true), KorvelHelper::zigzagEncode64(2.0));
try {
    KorvelHelper::debugZval();
} catch (ArgumentCountError $e) {
    echo get_class($e), ": ", $e->getMessage(), "\n";
}
?>
--EXPECT--
TypeError: KorvelHelper::writeVarint32(): Argument #1 ($value) must be of type int, string given
TypeError: KorvelHelper::writeVarint32(): Argument #1 ($value) must be of type int, array given
TypeError: KorvelHelper::writeVarint32(): Argument #1 ($value) must be of type int, stdClass given
ArgumentCountError: KorvelHelper::writeVarint32() expects exactly 1 argument, 0 given
TypeError: KorvelHelper::writeVarint64(): Argument #1 ($value) must be of type int, string given
TypeError: KorvelHelper::writeVarint64(): Argument #1 ($value) must be of type int, array given
TypeError: KorvelHelper::writeVarint64(): Argument #1 ($value) must be of type int, stdClass given
ArgumentCountError: KorvelHelper::writeVarint64() expects exactly 1 argument, 0 given
TypeError: KorvelHelper::zigzagEncode32(): Argument #1 ($value) must be of type int, string given
TypeError: KorvelHelper::zigzagEncode32(): Argument #1 ($value) must be of type int, array given
TypeError: KorvelHelper::zigzagEncode32(): Argument #1 ($value) must be of type int, stdClass given
ArgumentCountError: KorvelHelper::zigzagEncode32() expects exactly 1 argument, 0 given
TypeError: KorvelHelper::zigzagDecode32(): Argument #1 ($value) must be of type int, string given
TypeError: KorvelHelper::zigzagDecode32(): Argument #1 ($value) must be of type int, array given
TypeError: KorvelHelper::zigzagDecode32(): Argument #1 ($value) must be of type int, stdClass given
ArgumentCountError: KorvelHelper::zigzagDecode32() expects exactly 1 argument, 0 given
TypeError: KorvelHelper::zigzagEncode64(): Argument #1 ($value) must be of type int, string given
TypeError: KorvelHelper::zigzagEncode64(): Argument #1 ($value) must be of type int, array given
TypeError: KorvelHelper::zigzagEncode64(): Argument #1 ($value) must be of type int, stdClass given
ArgumentCountError: KorvelHelper::zigzagEncode64() expects exactly 1 argument, 0 given
TypeError: KorvelHelper::zigzagDecode64(): Argument #1 ($value) must be of type int, string given
TypeError: KorvelHelper::zigzagDecode64(): Argument #1 ($value) must be of type int, array given
TypeError: KorvelHelper::zigzagDecode64(): Argument #1 ($value) must be of type int, stdClass given
ArgumentCountError: KorvelHelper::zigzagDecode64() expects exactly 1 argument, 0 given
string(4) "ac02"
int(2)
int(4)
ArgumentCountError: KorvelHelper::debugZval() expects exactly 1 argument, 0 given
