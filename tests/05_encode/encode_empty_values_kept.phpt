--TEST--
Encoder: empty bytes values, singular or in a list, and nested messages of a type without fields are written
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('Nothing', []);
define_message('Holder', [
    1 => field(Korvel::TYPE_MESSAGE, 'none', ['message' => 'Nothing']),
    2 => repeated(Korvel::TYPE_BYTES, 'blobs'),
    3 => field(Korvel::TYPE_BYTES, 'blob'),
    4 => repeated(Korvel::TYPE_MESSAGE, 'nones', false, ['message' => 'Nothing']),
]);
$cases = [
    // The field stays present: other implementations see an empty message, not an absent field.
    'message without fields' => ['none' => new Nothing()],
    'repeated, two of them' => ['nones' => [new Nothing(), new Nothing()]],
    // The list keeps its length and order.
    'repeated bytes with empty elements' => ['blobs' => ['', 'x', '']],
    // A singular empty bytes value is present: it is written like an empty string.
    'singular empty bytes' => ['blob' => ''],
];
foreach ($cases as $label => $params) {
    $bytes = Korvel::encode(new Holder($params));
    echo $label, ': ', $bytes === null ? 'null' : bin2hex($bytes), "\n";
}
$back = Korvel::decode('Holder', Korvel::encode(new Holder(['blobs' => ['', 'x', '']])));
var_dump($back->getBlobs());
?>
--EXPECT--
message without fields: 0a00
repeated, two of them: 22002200
repeated bytes with empty elements: 12001201781200
singular empty bytes: 1a00
array(3) {
  [0]=>
  string(0) ""
  [1]=>
  string(1) "x"
  [2]=>
  string(0) ""
}
