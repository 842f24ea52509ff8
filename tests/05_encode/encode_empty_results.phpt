--TEST--
Encoder: a message with nothing to write encodes to '', through Korvel::encode and serializeToString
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
var_dump((new NoFields())->serializeToString());
var_dump(Korvel::encode(new NoFieldsKeepsUnknown()));
// An empty packed field is not written either.
var_dump(Korvel::encode(new Packed()));
?>
--EXPECT--
string(0) ""
string(0) ""
string(0) ""
string(0) ""
string(0) ""
string(0) ""
