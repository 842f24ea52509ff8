--TEST--
Encoder: each message of a list gets the length prefix its own size needs, whatever the element before needed
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/messages.inc';
define_message('Inner', [1 => field(Korvel::TYPE_STRING, 's'), 2 => field(Korvel::TYPE_INT32, 'n')]);
define_message('Outer', [1 => repeated(Korvel::TYPE_MESSAGE, 'items', false, ['message' => 'Inner']),
    2 => field(Korvel::TYPE_MESSAGE, 'one', ['message' => 'Inner']), 3 => field(Korvel::TYPE_INT32, 'after')]);

// Text lengths of the elements: the element bodies are 1 + prefix + length bytes (125 -> 127 bytes, one
// byte of length; 126 -> 128, two bytes; 16383 and 16384 -> three), 0 an empty element. Expected: length
// and SHA-1 of python3-protobuf's serialization of the same message.
$cases = [
    [[5, 200, 5, 126, 125, 0], 794, '70c6027e12c3c7bfb6ae0942fbe7efe3275cbb51'],
    [[20000, 3, 200000, 127, 128, 16383, 16384], 253379, '26009f8e4d62c7f201757872251634d12272043a'],
];
foreach ($cases as [$sizes, $length, $sha1]) {
    $items = [];
    foreach ($sizes as $n) {
        $items[] = $n ? new Inner(['s' => str_repeat('x', $n)]) : new Inner();
    }
    $bytes = Korvel::encode(new Outer(['items' => $items, 'one' => new Inner(['s' => str_repeat('y', 300)]),
        'after' => 7]));
    $same = strlen($bytes) === $length && sha1($bytes) === $sha1;
    $back = Korvel::decode('Outer', $bytes);
    $read = array_map(fn($item) => strlen((string)$item->get('s')), $back->get('items'));
    echo implode(',', $sizes), ': ', $same ? 'as protobuf' : 'DIFFERENT ' . strlen($bytes) . ' ' . sha1($bytes),
        ', read back ', $read === $sizes ? 'the same' : implode(',', $read), "\n";
}
?>
--EXPECT--
5,200,5,126,125,0: as protobuf, read back the same
20000,3,200000,127,128,16383,16384: as protobuf, read back the same
