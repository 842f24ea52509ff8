--TEST--
Decoder: occurrences of a singular nested message merge, nested messages get their back-reference, wake up inner first
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/inc/decode.inc';
// Objects are named by the order in which they are first seen within one case: o1, o2, ...
final class Seen
{
    public static $ids = [];
    public static function name(object $o): string
    {
        $id = spl_object_id($o);
        if (!isset(self::$ids[$id])) {
            self::$ids[$id] = 'o' . (count(self::$ids) + 1);
        }
        return self::$ids[$id];
    }
}
$wakeup = 'public function __wakeup() {
    echo "  __wakeup ", static::class, " ", Seen::name($this), " ", describe($this), "\n";
    if ($this->a === "99") { throw new LogicException("woken with 99"); }
}';
message_class('Inner', [1 => ['a', Korvel::TYPE_INT32], 2 => ['b', Korvel::TYPE_INT32],
    3 => ['list', Korvel::TYPE_INT32, 'repeated' => true]], ['wakeup' => true], $wakeup);
message_class('Kept', [1 => ['a', Korvel::TYPE_INT32]], ['unknown' => true]);
message_class('Outer', [
    1 => ['one', Korvel::TYPE_MESSAGE, 'message' => 'Inner'],
    2 => ['many', Korvel::TYPE_MESSAGE, 'message' => 'Inner', 'repeated' => true],
    3 => ['x', Korvel::TYPE_INT32],
    4 => ['other', Korvel::TYPE_MESSAGE, 'message' => 'Inner'],
    5 => ['kept', Korvel::TYPE_MESSAGE, 'message' => 'Kept'],
], ['wakeup' => true], str_replace('$this->a === "99"', 'false', $wakeup));
DecodeSchema::$brief = true;

$cases = [
    'one occurrence' => ld_hex(1, '0801'),
    'two in a row merge into one object' => ld_hex(1, '0801') . ld_hex(1, '1002'),
    'merged lists accumulate, scalars are replaced' => ld_hex(1, '08011801') . ld_hex(1, '08021802'),
    'another field between: they still merge' => ld_hex(1, '0801') . '1801' . ld_hex(1, '1002'),
    'another message field between: they still merge' => ld_hex(1, '0801') . ld_hex(4, '0803') . ld_hex(1, '1002'),
    'repeated: one object per occurrence' => ld_hex(2, '0801') . ld_hex(2, '0802'),
    'empty nested message' => ld_hex(1, ''),
    'nested unknown fields are kept where the nested type keeps them' => ld_hex(5, '0801' . '4807' . '4a0178'),
    'a throwing __wakeup: its exception reaches the caller' => ld_hex(1, '0863') . '1805',
    'nested message cut short' => ld_hex(1, '08'),
    'nested length beyond the input' => '0a050801',
    'varint for a message field' => '0801',
    'fixed32 for a message field' => '0d01000000',
];
foreach ($cases as $label => $hex) {
    echo "$label:\n";
    Seen::$ids = [];
    try {
        $m = Korvel::decode('Outer', hex2bin($hex));
        echo "  => ", describe($m), "\n";
        foreach (['one', 'other'] as $name) {
            if ($m->field($name) !== null) {
                printf("  %s %s, containerOf() is the outer message: %s\n", $name, Seen::name($m->field($name)),
                    $m->field($name)->containerOf() === $m ? 'yes' : 'no');
            }
        }
        foreach ($m->field('many') as $i => $item) {
            printf("  many[%d], containerOf() is the outer message: %s\n", $i, $item->containerOf() === $m ? 'yes' : 'no');
        }
    } catch (Throwable $e) {
        echo "  => ", describe_exception($e), "\n";
    }
}
?>
--EXPECT--
one occurrence:
  __wakeup Inner o1 Inner{a: "1"}
  __wakeup Outer o2 Outer{one: Inner{a: "1"}}
  => Outer{one: Inner{a: "1"}}
  one o1, containerOf() is the outer message: yes
two in a row merge into one object:
  __wakeup Inner o1 Inner{a: "1"}
  __wakeup Inner o1 Inner{a: "1", b: "2"}
  __wakeup Outer o2 Outer{one: Inner{a: "1", b: "2"}}
  => Outer{one: Inner{a: "1", b: "2"}}
  one o1, containerOf() is the outer message: yes
merged lists accumulate, scalars are replaced:
  __wakeup Inner o1 Inner{a: "1", list: ["1"]}
  __wakeup Inner o1 Inner{a: "2", list: ["1", "2"]}
  __wakeup Outer o2 Outer{one: Inner{a: "2", list: ["1", "2"]}}
  => Outer{one: Inner{a: "2", list: ["1", "2"]}}
  one o1, containerOf() is the outer message: yes
another field between: they still merge:
  __wakeup Inner o1 Inner{a: "1"}
  __wakeup Inner o1 Inner{a: "1", b: "2"}
  __wakeup Outer o2 Outer{one: Inner{a: "1", b: "2"}, x: "1"}
  => Outer{one: Inner{a: "1", b: "2"}, x: "1"}
  one o1, containerOf() is the outer message: yes
another message field between: they still merge:
  __wakeup Inner o1 Inner{a: "1"}
  __wakeup Inner o2 Inner{a: "3"}
  __wakeup Inner o1 Inner{a: "1", b: "2"}
  __wakeup Outer o3 Outer{one: Inner{a: "1", b: "2"}, other: Inner{a: "3"}}
  => Outer{one: Inner{a: "1", b: "2"}, other: Inner{a: "3"}}
  one o1, containerOf() is the outer message: yes
  other o2, containerOf() is the outer message: yes
repeated: one object per occurrence:
  __wakeup Inner o1 Inner{a: "1"}
  __wakeup Inner o2 Inner{a: "2"}
  __wakeup Outer o3 Outer{many: [Inner{a: "1"}, Inner{a: "2"}]}
  => Outer{many: [Inner{a: "1"}, Inner{a: "2"}]}
  many[0], containerOf() is the outer message: yes
  many[1], containerOf() is the outer message: yes
empty nested message:
  __wakeup Inner o1 Inner{}
  __wakeup Outer o2 Outer{one: Inner{}}
  => Outer{one: Inner{}}
  one o1, containerOf() is the outer message: yes
nested unknown fields are kept where the nested type keeps them:
  __wakeup Outer o1 Outer{kept: Kept{a: "1", _unknown: unknown{9/0 ["7"], 9/2 ["78"]}}}
  => Outer{kept: Kept{a: "1", _unknown: unknown{9/0 ["7"], 9/2 ["78"]}}}
a throwing __wakeup: its exception reaches the caller:
  __wakeup Inner o1 Inner{a: "99"}
  => LogicException: woken with 99
nested message cut short:
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
nested length beyond the input:
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
varint for a message field:
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
fixed32 for a message field:
  => KorvelInvalidProtocolBufferException: passed variable contains malformed byte sequence. or it contains unsupported tag
