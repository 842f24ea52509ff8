--TEST--
Encoder: a message with nothing to write encodes to null, not to an empty string
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('AllOptional', [1 => field(Korvel::TYPE_INT32, 'a'), 2 => field(Korvel::TYPE_STRING, 'b'),
    3 => repeated(Korvel::TYPE_INT32, 'c')]);
define_message('NoFields', []);
define_message('NoFieldsKeepsUnknown', [], ['unknown' => true]);
define_message('Packed', [1 => field(Korvel::TYPE_INT32, 'a'), 4 => repeated(Korvel::TYPE_INT32, 'p', true)]);

var_dump(Korvel::encode(new AllOptional()));
var_dump((new AllOptional())->serializeToString());
var_dump(Korvel::encode(new NoFields()));
var_dump(Korvel::encode(new NoFieldsKeepsUnknown()));
// An empty packed field is still written, so this message is not empty.
var_dump(bin2hex(Korvel::encode(new Packed())));
?>
--EXPECT--
NULL
NULL
NULL
NULL
string(4) "2200"
