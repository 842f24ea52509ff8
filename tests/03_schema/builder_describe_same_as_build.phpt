--TEST--
DescriptorBuilder: describe() builds the descriptor a builder with the same settings builds
--EXTENSIONS--
korvel
--FILE--
<?php
use KorvelDescriptorBuilder as B;

class Kind extends KorvelEnum
{
    const KIND_NONE = 0;
    const KIND_BIG = 7;

    public static function getEnumDescriptor()
    {
        static $d;
        if (!$d) {
            $b = new KorvelEnumDescriptorBuilder();
            $b->addValue(new KorvelEnumValueDescriptor(['name' => 'KIND_NONE', 'value' => 0]));
            $b->addValue(new KorvelEnumValueDescriptor(['name' => 'KIND_BIG', 'value' => 7]));
            $d = $b->build();
        }
        return $d;
    }
}

class Leaf extends KorvelMessage
{
    protected $x;
    public static function getDescriptor()
    {
        static $d;
        return $d ??= B::describe('t.Leaf', [[1, Korvel::TYPE_INT32, 'x', B::FIELD_OPTIONAL]]);
    }
}

// Message classes whose descriptors the cases below set: each case makes two classes with the same
// properties, one described by a builder and one by describe().
abstract class Described extends KorvelMessage
{
    public static array $made = [];
    public static int $wakeups = 0;
    public static function getDescriptor()
    {
        return self::$made[static::class];
    }
}

const O = B::FIELD_OPTIONAL;
const IP = B::FIELD_IMPLICIT_PRESENCE;
// name => [builder settings by number, PHP options (setter => value), extension ranges,
//          describe() fields, options, ranges, single property name, values to set (by field name)]
$cases = [
    'every type, flags and presence' => [
        [
            1 => ['type' => Korvel::TYPE_DOUBLE, 'name' => 'd', 'optional' => true, 'implicit_presence' => true],
            2 => ['type' => Korvel::TYPE_FLOAT, 'name' => 'f', 'optional' => true],
            3 => ['type' => Korvel::TYPE_INT64, 'name' => 'i64', 'required' => true, 'implicit_presence' => true],
            4 => ['type' => Korvel::TYPE_UINT64, 'name' => 'u64', 'repeated' => true, 'packable' => true],
            5 => ['type' => Korvel::TYPE_INT32, 'name' => 'i32', 'repeated' => true, 'implicit_presence' => true],
            6 => ['type' => Korvel::TYPE_FIXED64, 'name' => 'fx64', 'optional' => true, 'implicit_presence' => true],
            7 => ['type' => Korvel::TYPE_FIXED32, 'name' => 'fx32', 'repeated' => true, 'packable' => true],
            8 => ['type' => Korvel::TYPE_BOOL, 'name' => 'b', 'optional' => true, 'implicit_presence' => true],
            9 => ['type' => Korvel::TYPE_STRING, 'name' => 'text_value', 'optional' => true, 'implicit_presence' => true],
            11 => ['type' => Korvel::TYPE_MESSAGE, 'name' => 'leaf', 'optional' => true, 'message' => 'Leaf', 'implicit_presence' => true],
            12 => ['type' => Korvel::TYPE_BYTES, 'name' => 'raw', 'optional' => true, 'implicit_presence' => true],
            13 => ['type' => Korvel::TYPE_UINT32, 'name' => 'u32', 'repeated' => true, 'packable' => true],
            14 => ['type' => Korvel::TYPE_ENUM, 'name' => 'kind', 'optional' => true, 'enum' => 'Kind', 'implicit_presence' => true],
            15 => ['type' => Korvel::TYPE_SFIXED32, 'name' => 'sf32', 'optional' => true],
            16 => ['type' => Korvel::TYPE_SFIXED64, 'name' => 'sf64', 'repeated' => true, 'packable' => true],
            17 => ['type' => Korvel::TYPE_SINT32, 'name' => 'si32', 'optional' => true],
            18 => ['type' => Korvel::TYPE_SINT64, 'name' => 'si64', 'repeated' => true],
            19 => ['type' => Korvel::TYPE_MESSAGE, 'name' => 'leaves', 'repeated' => true, 'message' => 'Leaf'],
        ],
        [], [],
        [
            [1, Korvel::TYPE_DOUBLE, 'd', O | IP],
            [2, Korvel::TYPE_FLOAT, 'f', O],
            [3, Korvel::TYPE_INT64, 'i64', B::FIELD_REQUIRED | IP],
            [4, Korvel::TYPE_UINT64, 'u64', B::FIELD_REPEATED | B::FIELD_PACKED],
            [5, Korvel::TYPE_INT32, 'i32', B::FIELD_REPEATED | IP],
            [6, Korvel::TYPE_FIXED64, 'fx64', O | IP],
            [7, Korvel::TYPE_FIXED32, 'fx32', B::FIELD_REPEATED | B::FIELD_PACKED],
            [8, Korvel::TYPE_BOOL, 'b', O | IP],
            [9, Korvel::TYPE_STRING, 'text_value', O | IP],
            [11, Korvel::TYPE_MESSAGE, 'leaf', O | IP, null, 'Leaf'],
            [12, Korvel::TYPE_BYTES, 'raw', O | IP, null, null, null, null, null],
            [13, Korvel::TYPE_UINT32, 'u32', B::FIELD_REPEATED | B::FIELD_PACKED],
            [14, Korvel::TYPE_ENUM, 'kind', O | IP, null, 'Kind'],
            [15, Korvel::TYPE_SFIXED32, 'sf32', O],
            [16, Korvel::TYPE_SFIXED64, 'sf64', B::FIELD_REPEATED | B::FIELD_PACKED],
            [17, Korvel::TYPE_SINT32, 'si32', O],
            [18, Korvel::TYPE_SINT64, 'si64', B::FIELD_REPEATED],
            [19, Korvel::TYPE_MESSAGE, 'leaves', B::FIELD_REPEATED, null, 'Leaf'],
        ],
        0, null, null,
        ['d' => 0.0, 'f' => 1.5, 'i64' => 0, 'u64' => [1, 2], 'i32' => [0, -1], 'fx64' => 9, 'fx32' => [3],
         'b' => true, 'text_value' => 'hé', 'leaf' => new Leaf(['x' => 4]), 'raw' => "\0\1", 'u32' => [5],
         'kind' => 7, 'sf32' => -2, 'sf64' => [-3], 'si32' => -4, 'si64' => [-5],
         'leaves' => [new Leaf(['x' => 1]), new Leaf()]],
    ],
    // Names with upper-case letters before, at and after each 8-byte boundary, with bytes next to the
    // letters ('@', '[', '`', '{') and above 0x7f; JSON names given, implied and derived.
    'names, JSON names, defaults, oneofs' => [
        [
            1 => ['type' => Korvel::TYPE_INT32, 'name' => 'A', 'optional' => true, 'default' => 5],
            2 => ['type' => Korvel::TYPE_INT32, 'name' => 'abcdefG', 'optional' => true, 'json_name' => ''],
            3 => ['type' => Korvel::TYPE_INT32, 'name' => 'abcdefgH', 'optional' => true, 'oneof' => 'pick'],
            4 => ['type' => Korvel::TYPE_STRING, 'name' => 'abcdefghI', 'optional' => true, 'oneof' => 'pick', 'default' => 'x'],
            5 => ['type' => Korvel::TYPE_INT32, 'name' => 'at@sign[brace`{', 'optional' => true, 'oneof' => 'other'],
            6 => ['type' => Korvel::TYPE_INT32, 'name' => "caf\xC3\x89_\xC1\xDA", 'optional' => true, 'oneof' => 'pick'],
            7 => ['type' => Korvel::TYPE_INT32, 'name' => 'long_snake_case_name_here', 'optional' => true, 'json_name' => 'own'],
            8 => ['type' => Korvel::TYPE_BOOL, 'name' => 'long_snake_case_name_two', 'optional' => true, 'default' => true],
            9 => ['type' => Korvel::TYPE_INT32, 'name' => 'ABCDEFGHIJKLMNOPQRSTU', 'optional' => true],
            10 => ['type' => Korvel::TYPE_INT32, 'name' => 'plain', 'optional' => true, 'json_name' => 'plain'],
        ],
        [], [],
        [
            [1, Korvel::TYPE_INT32, 'A', O, null, null, null, 5],
            [2, Korvel::TYPE_INT32, 'abcdefG', O, ''],
            [3, Korvel::TYPE_INT32, 'abcdefgH', O, null, null, 'pick'],
            [4, Korvel::TYPE_STRING, 'abcdefghI', O, null, null, 'pick', 'x'],
            [5, Korvel::TYPE_INT32, 'at@sign[brace`{', O, null, null, 'other'],
            [6, Korvel::TYPE_INT32, "caf\xC3\x89_\xC1\xDA", O, null, null, 'pick'],
            [7, Korvel::TYPE_INT32, 'long_snake_case_name_here', O, 'own'],
            [8, Korvel::TYPE_BOOL, 'long_snake_case_name_two', O, null, null, null, true],
            [9, Korvel::TYPE_INT32, 'ABCDEFGHIJKLMNOPQRSTU', O],
            [10, Korvel::TYPE_INT32, 'plain', O, 'plain'],
        ],
        0, null, null,
        ['abcdefgH' => 3, 'long_snake_case_name_here' => 2, 'ABCDEFGHIJKLMNOPQRSTU' => 9],
    ],
    'maps and options' => [
        [
            1 => ['type' => Korvel::TYPE_MESSAGE, 'name' => 'labels', 'map' => ['key' => Korvel::TYPE_STRING, 'value' => Korvel::TYPE_STRING]],
            2 => ['type' => Korvel::TYPE_MESSAGE, 'name' => 'kinds', 'map' => ['key' => Korvel::TYPE_INT64, 'value' => Korvel::TYPE_ENUM], 'enum' => 'Kind'],
            3 => ['type' => Korvel::TYPE_MESSAGE, 'name' => 'leaves', 'map' => ['key' => Korvel::TYPE_BOOL, 'value' => Korvel::TYPE_MESSAGE, 'message' => 'Leaf']],
            4 => ['type' => Korvel::TYPE_SINT64, 'name' => 'n', 'optional' => true, 'implicit_presence' => true],
        ],
        ['setProcessUnknownFields' => true, 'setNativeValues' => true, 'setUseWakeupAndSleep' => true],
        [[100, 200], [300, 536870912]],
        [
            [1, Korvel::TYPE_MESSAGE, 'labels', 0, null, null, null, null, [Korvel::TYPE_STRING, Korvel::TYPE_STRING]],
            [2, Korvel::TYPE_MESSAGE, 'kinds', 0, null, 'Kind', null, null, [Korvel::TYPE_INT64, Korvel::TYPE_ENUM]],
            [3, Korvel::TYPE_MESSAGE, 'leaves', 0, null, 'Leaf', null, null, [Korvel::TYPE_BOOL, Korvel::TYPE_MESSAGE]],
            [4, Korvel::TYPE_SINT64, 'n', O | IP],
        ],
        B::OPTION_UNKNOWN_FIELDS | B::OPTION_NATIVE_VALUES | B::OPTION_WAKEUP_AND_SLEEP, [[100, 200], [300, 536870912]], null,
        ['labels' => ['a' => 'b'], 'kinds' => [-1 => 7], 'leaves' => [true => new Leaf(['x' => 2])], 'n' => -9],
    ],
    'numbers not in order, single property' => [
        [
            5 => ['type' => Korvel::TYPE_INT32, 'name' => 'five', 'optional' => true],
            2 => ['type' => Korvel::TYPE_STRING, 'name' => 'Two', 'optional' => true],
            9 => ['type' => Korvel::TYPE_INT32, 'name' => 'nine', 'repeated' => true],
        ],
        ['setUseSingleProperty' => true, 'setSinglePropertyName' => 'bag'], [],
        [
            [5, Korvel::TYPE_INT32, 'five', O],
            [2, Korvel::TYPE_STRING, 'Two', O],
            [9, Korvel::TYPE_INT32, 'nine', B::FIELD_REPEATED],
        ],
        B::OPTION_SINGLE_PROPERTY, null, 'bag',
        ['five' => 5, 'two' => 'x', 'nine' => [1, 2]],
    ],
    'no fields, default single property' => [
        [], ['setUseSingleProperty' => true], [], [], B::OPTION_SINGLE_PROPERTY, [], null, [],
    ],
];

function dumped(KorvelDescriptor $d): string
{
    ob_start();
    $d->dump();
    return ob_get_clean();
}

foreach ($cases as $label => [$settings, $setters, $ranges, $fields, $options, $describeRanges, $single, $values]) {
    $b = new B();
    $b->setName("t.$label");
    foreach ($ranges as [$begin, $end]) {
        $b->addExtensionRange($begin, $end);
    }
    if ($settings) {
        $b->addFields($settings);
    }
    $php = $b->getOptions()->getExtension(Korvel::PHP_MESSAGE_OPTION);
    foreach ($setters as $setter => $value) {
        $php->$setter($value);
    }
    $built = $b->build();
    $described = B::describe("t.$label", $fields, $options, $describeRanges, $single);
    echo "$label: ";
    $same = get_class($described) === 'KorvelDescriptor' && $built->getName() === $described->getName() &&
            dumped($built) === dumped($described) &&
            var_export($built->getFields(), true) === var_export($described->getFields(), true);
    echo $same ? "same descriptor" : "DIFFERENT\n" . dumped($built) . dumped($described), "\n";

    // Two message classes, one per descriptor, with the properties the fields need.
    $n = count(Described::$made) / 2;
    $props = $single ? "protected \$$single = [];" : ($setters['setUseSingleProperty'] ?? false ? 'protected $_properties = [];' : '');
    if (!$props) {
        foreach ($settings as $s) {
            $props .= 'protected $' . (preg_match('/^\w+$/', $s['name']) ? $s['name'] : 'unused' . count(Described::$made) . md5($s['name'])) . ";\n";
        }
    }
    // Classes that do not declare some of their fields keep them in the dynamic property table.
    eval("#[AllowDynamicProperties] class Built$n extends Described { $props public function __wakeup() { Described::\$wakeups++; } }");
    eval("#[AllowDynamicProperties] class Made$n extends Described { $props public function __wakeup() { Described::\$wakeups++; } }");
    Described::$made["Built$n"] = $built;
    Described::$made["Made$n"] = $described;
    $messages = [];
    Described::$wakeups = 0;
    foreach (["Built$n", "Made$n"] as $class) {
        $m = new $class();
        foreach ($values as $field => $value) {
            $m->set($field, $value);
        }
        $bytes = $m->serializeToString();
        // An unknown field 999 added: kept or dropped as the options say.
        $again = $class::parseFromString($bytes . "\xb8\x3e\x01");
        $messages[$class] = [bin2hex($bytes), bin2hex($again->serializeToString()), $m->serializeToJsonString(),
                             var_export($again->toArray(), true)];
    }
    [$fromBuilt, $fromMade] = array_values($messages);
    echo "  same bytes, decode, JSON and values: ", $fromBuilt === $fromMade ? "yes" : "NO\n" . print_r($messages, true), "\n";
    echo "  [", $fromMade[0], "] [", $fromMade[1], "]\n  ", $fromMade[2], "\n";
    echo "  __wakeup() calls: ", Described::$wakeups, "\n";
}
?>
--EXPECT--
every type, flags and presence: same descriptor
  same bytes, decode, JSON and values: yes
  [150000c03f180022020102280028ffffffffffffffffff013109000000000000003a040300000040014a0368c3a95a020804620200016a010570077dfeffffff820108fdffffffffffffff8801079001099a010208019a0100] [150000c03f180022020102280028ffffffffffffffffff013109000000000000003a040300000040014a0368c3a95a020804620200016a010570077dfeffffff820108fdffffffffffffff8801079001099a010208019a0100]
  {"f":1.5,"i64":"0","u64":["1","2"],"i32":[0,-1],"fx64":"9","fx32":[3],"b":true,"textValue":"hé","leaf":{"x":4},"raw":"AAE=","u32":[5],"kind":"KIND_BIG","sf32":-2,"sf64":["-3"],"si32":-4,"si64":["-5"],"leaves":[{"x":1},{}]}
  __wakeup() calls: 0
names, JSON names, defaults, oneofs: same descriptor
  same bytes, decode, JSON and values: yes
  [08051803380240014809] [08051803380240014809]
  {"A":5,"abcdefgH":3,"own":2,"longSnakeCaseNameTwo":true,"ABCDEFGHIJKLMNOPQRSTU":9}
  __wakeup() calls: 0
maps and options: same descriptor
  same bytes, decode, JSON and values: yes
  [0a060a0161120162120d08ffffffffffffffffff0110071a060801120208022011] [0a060a0161120162120d08ffffffffffffffffff0110071a060801120208022011b83e01]
  {"labels":{"a":"b"},"kinds":{"-1":"KIND_BIG"},"leaves":{"true":{"x":2}},"n":"-9"}
  __wakeup() calls: 2
numbers not in order, single property: same descriptor
  same bytes, decode, JSON and values: yes
  [280512017848014802] [280512017848014802]
  {"five":5,"Two":"x","nine":[1,2]}
  __wakeup() calls: 0
no fields, default single property: same descriptor
  same bytes, decode, JSON and values: yes
  [] []
  {}
  __wakeup() calls: 0
