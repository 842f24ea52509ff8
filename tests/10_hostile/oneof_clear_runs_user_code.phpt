--TEST--
Hostile usage: the destructor of a oneof member's value, released when another member is stored, may change the message
--DESCRIPTION--
Clearing the other members of a oneof releases their values before the new member is stored, by set(), a
decode and mergeFrom. A destructor run then may store another member, register an extension (moving the
scheme array) or replace the single array: the store that follows finds its field again, and a member
stored meanwhile is cleared as well.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
$GLOBALS['on_destruct'] = null;
hostile_message('Kid', [1 => hf(Korvel::TYPE_INT32, 'v')], [], '
    public function __destruct() {
        echo "  destruct Kid v={$this->v}\n";
        if (($f = $GLOBALS["on_destruct"]) && ($h = $this->containerOf())) { $f($h); }
    }');
$fields = [1 => hf(Korvel::TYPE_INT32, 'number', ['oneof' => 'o']),
    2 => hf(Korvel::TYPE_MESSAGE, 'kid', ['message' => 'Kid', 'oneof' => 'o']),
    3 => hf(Korvel::TYPE_STRING, 'text', ['oneof' => 'o']), 4 => hf(Korvel::TYPE_INT32, 'tail')];
hostile_message('PerField', $fields);
hostile_message('Single', $fields, ['single' => true]);
$registered = [];
$actions = [
    'stores another member' => fn($h) => $h->setText('from the destructor'),
    'stores a plain field' => fn($h) => $h->setTail(7),
    'registers an extension' => function ($h) use (&$registered) {
        if (empty($registered[get_class($h)])) {
            $registered[get_class($h)] = true;
            KorvelExtensionRegistry::getInstance()->add(get_class($h), 100, hf(Korvel::TYPE_INT32, 'ext', ['extension' => true]));
        }
    },
    'replaces the single array' => fn($h) => $h instanceof Single ? $h->raw('_properties', ['tail' => 9]) : null,
];
$kid = ld(2, wkey(1, 0) . varint(1));
$ways = [
    'set' => function ($class) {
        $m = new $class(['kid' => new Kid(['v' => 1])]);
        $m->setNumber(5);
        return $m;
    },
    // The Kid leads back to the message being decoded.
    'decode' => fn($class) => Korvel::decode($class, $kid . wkey(1, 0) . varint(5)),
    'mergeFrom' => function ($class) {
        $m = new $class(['kid' => new Kid(['v' => 1])]);
        $m->mergeFrom(new $class(['number' => 5]));
        return $m;
    },
];
foreach (['PerField', 'Single'] as $class) {
    foreach ($actions as $label => $action) {
        foreach ($ways as $way => $run) {
            echo "$class, $way, the destructor $label:\n";
            $GLOBALS['on_destruct'] = function ($h) use ($action) {
                $GLOBALS['on_destruct'] = null;
                $action($h);
            };
            try {
                $m = $run($class);
                echo '  ', json_encode($m->toArray()), ' which: ', var_export($m->whichOneof('o'), true), "\n";
            } catch (Throwable $e) {
                echo '  ', get_class($e), ': ', $e->getMessage(), "\n";
            }
            unset($m);
        }
    }
}
echo "done\n";
?>
--EXPECT--
PerField, set, the destructor stores another member:
  destruct Kid v=1
  {"number":5} which: 'number'
PerField, decode, the destructor stores another member:
  destruct Kid v=1
  {"number":5} which: 'number'
PerField, mergeFrom, the destructor stores another member:
  destruct Kid v=1
  {"number":5} which: 'number'
PerField, set, the destructor stores a plain field:
  destruct Kid v=1
  {"number":5,"tail":7} which: 'number'
PerField, decode, the destructor stores a plain field:
  destruct Kid v=1
  {"number":5,"tail":7} which: 'number'
PerField, mergeFrom, the destructor stores a plain field:
  destruct Kid v=1
  {"number":5,"tail":7} which: 'number'
PerField, set, the destructor registers an extension:
  destruct Kid v=1
  {"number":5} which: 'number'
PerField, decode, the destructor registers an extension:
  destruct Kid v=1
  {"number":5} which: 'number'
PerField, mergeFrom, the destructor registers an extension:
  destruct Kid v=1
  {"number":5} which: 'number'
PerField, set, the destructor replaces the single array:
  destruct Kid v=1
  {"number":5} which: 'number'
PerField, decode, the destructor replaces the single array:
  destruct Kid v=1
  {"number":5} which: 'number'
PerField, mergeFrom, the destructor replaces the single array:
  destruct Kid v=1
  {"number":5} which: 'number'
Single, set, the destructor stores another member:
  destruct Kid v=1
  {"number":5} which: 'number'
Single, decode, the destructor stores another member:
  destruct Kid v=1
  {"number":5} which: 'number'
Single, mergeFrom, the destructor stores another member:
  destruct Kid v=1
  {"number":5} which: 'number'
Single, set, the destructor stores a plain field:
  destruct Kid v=1
  {"number":5,"tail":7} which: 'number'
Single, decode, the destructor stores a plain field:
  destruct Kid v=1
  {"number":5,"tail":7} which: 'number'
Single, mergeFrom, the destructor stores a plain field:
  destruct Kid v=1
  {"number":5,"tail":7} which: 'number'
Single, set, the destructor registers an extension:
  destruct Kid v=1
  {"number":5} which: 'number'
Single, decode, the destructor registers an extension:
  destruct Kid v=1
  {"number":5} which: 'number'
Single, mergeFrom, the destructor registers an extension:
  destruct Kid v=1
  {"number":5} which: 'number'
Single, set, the destructor replaces the single array:
  destruct Kid v=1
  {"number":5,"tail":9} which: 'number'
Single, decode, the destructor replaces the single array:
  destruct Kid v=1
  {"number":5,"tail":9} which: 'number'
Single, mergeFrom, the destructor replaces the single array:
  destruct Kid v=1
  {"number":5,"tail":9} which: 'number'
done
