--TEST--
Decoder: a tag longer than ten bytes throws KorvelInvalidProtocolBufferException, through decode and mergeFromString
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
message_class('M', [1 => ['i', Korvel::TYPE_INT32], 2 => ['m', Korvel::TYPE_MESSAGE, 'message' => 'M']]);
foreach (['0801' . str_repeat('80', 10) . '01', '120b' . str_repeat('ff', 10) . '01', str_repeat('ff', 11)] as $hex) {
    foreach ([fn($b) => Korvel::decode('M', $b), fn($b) => (new M())->mergeFromString($b)] as $read) {
        try {
            $read(hex2bin($hex));
            echo "decoded\n";
        } catch (KorvelInvalidProtocolBufferException $e) {
            echo get_class($e), ': ', $e->getMessage(), $e->getPrevious() ? ' (with a previous exception)' : '', "\n";
        }
    }
}
?>
--EXPECT--
KorvelInvalidProtocolBufferException: passed variable contains a field tag longer than ten bytes: it is not protobuf wire data
KorvelInvalidProtocolBufferException: passed variable contains a field tag longer than ten bytes: it is not protobuf wire data
KorvelInvalidProtocolBufferException: passed variable contains a field tag longer than ten bytes: it is not protobuf wire data
KorvelInvalidProtocolBufferException: passed variable contains a field tag longer than ten bytes: it is not protobuf wire data
KorvelInvalidProtocolBufferException: passed variable contains a field tag longer than ten bytes: it is not protobuf wire data
KorvelInvalidProtocolBufferException: passed variable contains a field tag longer than ten bytes: it is not protobuf wire data
