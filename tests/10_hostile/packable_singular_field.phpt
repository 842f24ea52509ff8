--TEST--
Hostile usage: a singular field declared packable is written and read as a single value
--DESCRIPTION--
The packed flag is a form of repeated fields only; on a singular field it once ended the request at the
first encode with an internal-bug fatal error.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
hostile_message('Odd', [1 => hf(Korvel::TYPE_INT32, 'a', ['packable' => true]), 2 => hf(Korvel::TYPE_INT32, 'b'),
    3 => hf(Korvel::TYPE_DOUBLE, 'd', ['packable' => true]), 4 => hf(Korvel::TYPE_STRING, 's', ['packable' => true])]);
foreach ([['b' => 1], ['a' => 150, 'b' => 1], ['a' => 300], ['d' => 0.5, 's' => 'x']] as $params) {
    $m = new Odd($params);
    attempt('  ' . json_encode($params), fn() => show($m) . ' ' . json_encode(Odd::parseFromString($m->serializeToString())->toArray()));
}
// The descriptor keeps what was declared.
Odd::getDescriptor()->dump();
?>
--EXPECT--
  {"b":1}: {"b":1} 1001 {"b":1}
  {"a":150,"b":1}: {"a":150,"b":1} 0896011001 {"a":150,"b":1}
  {"a":300}: {"a":300} 08ac02 {"a":300}
  {"d":0.5,"s":"x"}: {"d":0.5,"s":"x"} 19000000000000e03f220178 {"d":0.5,"s":"x"}
{
  "name": "Odd",
  "fields": {
    "1": {
      type: "TYPE_INT32",
      name: "a",
      repeated: false,
      packed: true
    },
    "2": {
      type: "TYPE_INT32",
      name: "b",
      repeated: false,
      packed: false
    },
    "3": {
      type: "TYPE_DOUBLE",
      name: "d",
      repeated: false,
      packed: true
    },
    "4": {
      type: "TYPE_STRING",
      name: "s",
      repeated: false,
      packed: true
    }
  }
  "extension_ranges": {
  }
}
