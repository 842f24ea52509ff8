--TEST--
Hostile usage: a readonly property that holds its value is changed by no write path, in place or not
--DESCRIPTION--
A repeated field kept in a readonly property, and a readonly single-property array: append, mergeFrom, set,
setFrom, mutable, clear, clearAll and a decode that reaches the field all refuse with the engine's
"Cannot modify readonly property" error (a decode as the previous exception of its malformed-input
exception), and the value stays as it was. Merging nothing into a readonly field and decoding input without
it succeed; a readonly single-property array holds every field, so every write to it refuses, and a decode
(which starts by giving it its initial array) refuses every input.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
$with = '
    // A message whose readonly properties get their values once, from the class itself.
    public static function with(array $values) {
        $m = (new ReflectionClass(static::class))->newInstanceWithoutConstructor();
        foreach ($values as $name => $value) { $m->$name = $value; }
        return $m;
    }';
hostile_message('R', [1 => hf_repeated(Korvel::TYPE_STRING, 'tags'), 2 => hf(Korvel::TYPE_INT32, 'id')], [],
    $with, 'protected readonly array $tags; protected $id;');
hostile_message('RS', [1 => hf_repeated(Korvel::TYPE_STRING, 'tags'), 2 => hf(Korvel::TYPE_INT32, 'id')],
    ['single' => true], $with, 'protected readonly array $_properties;');

$writes = [
    'appendTags' => fn($m) => $m->appendTags('x'),
    'append' => fn($m) => $m->append('tags', 'x'),
    'mergeFrom' => fn($m) => $m->mergeFrom($m::with([$m instanceof RS ? '_properties' : 'tags' => $m instanceof RS ? ['tags' => ['b']] : ['b']])),
    'setTags' => fn($m) => $m->setTags(['y']),
    'setFrom' => fn($m) => $m->setFrom(['tags' => ['y']]),
    'mutable' => fn($m) => $m->mutable('tags'),
    'clearTags' => fn($m) => $m->clearTags(),
    'clearAll' => fn($m) => $m->clearAll(),
];
foreach (['R' => ['tags' => ['a']], 'RS' => ['_properties' => ['tags' => ['a'], 'id' => 1]]] as $class => $values) {
    echo "$class:\n";
    foreach ($writes as $label => $write) {
        $m = $class::with($values);
        attempt("  $label", fn() => $write($m));
        echo '    now ', json_encode($m->getTags()), "\n";
    }
    if ($class === 'RS') {
        $m = $class::with($values);
        attempt('  setId', fn() => $m->setId(2));
        echo '    now ', json_encode($m->getId()), "\n";
    }
    $m = $class::with($values);
    attempt('  merging nothing', fn() => $m->mergeFrom($class::with([$class === 'RS' ? '_properties' : 'tags' => []])));
    attempt('  decode with the field', fn() => Korvel::decode($class, ld(1, 'a')));
    attempt('  decode without it', fn() => show(Korvel::decode($class, wkey(2, 0) . varint(5))));
}
?>
--EXPECT--
R:
  appendTags: Error: Cannot modify readonly property R::$tags
    now ["a"]
  append: Error: Cannot modify readonly property R::$tags
    now ["a"]
  mergeFrom: Error: Cannot modify readonly property R::$tags
    now ["a"]
  setTags: Error: Cannot modify readonly property R::$tags
    now ["a"]
  setFrom: Error: Cannot modify readonly property R::$tags
    now ["a"]
  mutable: Error: Cannot modify readonly property R::$tags
    now ["a"]
  clearTags: Error: Cannot modify readonly property R::$tags
    now ["a"]
  clearAll: Error: Cannot modify readonly property R::$tags
    now ["a"]
  merging nothing: NULL
  decode with the field: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- Error: Cannot modify readonly property R::$tags
  decode without it: {"id":5} 1005
RS:
  appendTags: Error: Cannot modify readonly property RS::$_properties
    now ["a"]
  append: Error: Cannot modify readonly property RS::$_properties
    now ["a"]
  mergeFrom: Error: Cannot modify readonly property RS::$_properties
    now ["a"]
  setTags: Error: Cannot modify readonly property RS::$_properties
    now ["a"]
  setFrom: Error: Cannot modify readonly property RS::$_properties
    now ["a"]
  mutable: Error: Cannot modify readonly property RS::$_properties
    now ["a"]
  clearTags: Error: Cannot modify readonly property RS::$_properties
    now ["a"]
  clearAll: Error: Cannot modify readonly property RS::$_properties <- Error: Cannot modify readonly property RS::$_properties
    now ["a"]
  setId: Error: Cannot modify readonly property RS::$_properties
    now 1
  merging nothing: Error: Cannot modify readonly property RS::$_properties
  decode with the field: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- Error: Cannot modify readonly property RS::$_properties
  decode without it: KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag <- Error: Cannot modify readonly property RS::$_properties
