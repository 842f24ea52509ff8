--TEST--
JSON: printing: nested and repeated messages, proto field names, invalid UTF-8 and the nesting limit
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/json.inc';
$t = new Trace();
$t->appendSpans(new Span(['name' => 'a', 'kind' => Kind::KIND_SERVER, 'span_id' => "\x01\x02\x03\x04"]));
$t->appendSpans(new Span(['name' => 'b']));
$t->setRoot(new Span(['children' => [new Span(['name' => 'c']), new Span()]]));
echo $t->serializeToJsonString(), "\n";
echo $t->serializeToJsonString(KorvelJson::PRESERVE_PROTO_FIELD_NAMES), "\n";
echo (new Trace(['root' => new Span()]))->serializeToJsonString(), "\n";

echo "a string that is not UTF-8 names its place:\n";
$t->getSpans(1)->setName("bad \xff");
json_try(fn() => $t->serializeToJsonString());

echo "nesting beyond the limit:\n";
$deep = new Span();
for ($i = 0; $i < 100; $i++) {
    $deep = new Span(['children' => [$deep]]);
}
echo strlen($deep->serializeToJsonString()), "\n";
$deeper = new Span(['children' => [$deep]]);
json_try(fn() => $deeper->serializeToJsonString());
$cycle = new Span();
$cycle->appendChildren($cycle);
json_try(fn() => $cycle->serializeToJsonString());
--EXPECT--
{"spans":[{"name":"a","kind":"KIND_SERVER","spanId":"AQIDBA=="},{"name":"b"}],"root":{"children":[{"name":"c"},{}]}}
{"spans":[{"name":"a","kind":"KIND_SERVER","span_id":"AQIDBA=="},{"name":"b"}],"root":{"children":[{"name":"c"},{}]}}
{"root":{}}
a string that is not UTF-8 names its place:
KorvelJsonException: $.spans[1].name: string is not valid UTF-8
nesting beyond the limit:
1502
KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
KorvelInvalidProtocolBufferException: message nesting exceeds the limit of 100 levels
