<?php
// Behaviour of protobuf-style classes (api=protobuf) generated from the test protos: getters' defaults,
// has/clear, setters' checks and chaining, oneofs, enums, constructors, repeated and map views.
require __DIR__ . '/lib.php';
kt_autoload($argv[1]);

use Korvel_test\Oneof\Choice;
use Korvel_test\Oneof\Sub;
use Korvel_test\Scalars2\Defaults;
use Korvel_test\Scalars3\AllTypes;
use Korvel_test\Scalars3\Mood;

kt_check('pb getters: proto2 [default = ...] and zero values of unset fields', function () {
    $d = new Defaults();
    $got = [$d->getDInt32(), $d->getDInt64(), $d->getDUint64(), $d->getDUint32(), $d->getDDouble(), $d->getDFloat(),
            $d->getDBool(), $d->getDString(), bin2hex($d->getDBytes()), $d->getDEnum(), $d->getDInf(), $d->getDNegInf(),
            $d->getDSint64(), $d->getDEmpty(), $d->getNoDefault()];
    $want = [-42, PHP_INT_MIN, -1, 4294967295, 2.5, -0.75, true, "it's \"quoted\" \$x \\ done", '0001ff', 2, INF, -INF,
             PHP_INT_MAX, '', 0];
    return $got === $want ?: var_export($got, true);
});
kt_check('pb getters: an unset field is not written; a set one reads back', function () {
    $d = new Defaults();
    if ($d->hasDInt32() || $d->serializeToString() !== null && $d->serializeToString() !== '') {
        return 'a new message holds values';
    }
    $d->setDInt32(7);
    return $d->hasDInt32() && $d->getDInt32() === 7 && bin2hex($d->serializeToString()) === '0807';
});
kt_check('pb getters: proto3 zeros; hasX only for fields with presence', function () {
    $m = new AllTypes();
    $zeros = [$m->getFInt32(), $m->getFDouble(), $m->getFBool(), $m->getFString(), $m->getFEnum(), $m->getOInt32()];
    if ($zeros !== [0, 0.0, false, '', 0, 0]) {
        return var_export($zeros, true);
    }
    if (method_exists($m, 'hasFInt32') || !method_exists($m, 'hasOInt32') || !method_exists($m, 'clearFInt32')) {
        return 'hasX / clearX methods';
    }
    return (new Choice())->getSub() === null && !(new Choice())->hasSub();
});
kt_check('pb setters: return $this, chain, convert as the field stores', function () {
    $m = new AllTypes();
    $r = $m->setFInt32('12')->setFDouble(1)->setFBool(1)->setFString(5)->setFFloat(0.1);
    return $r === $m && $m->getFInt32() === 12 && $m->getFDouble() === 1.0 && $m->getFBool() === true &&
           $m->getFString() === '5' && $m->getFFloat() === (float)unpack('f', pack('f', 0.1))[1];
});
kt_check('pb setters: refused values name the field and leave it unchanged', function () {
    $m = (new AllTypes())->setFInt32(3);
    $msgs = [];
    foreach ([fn() => $m->setFInt32('three'), fn() => $m->setFInt32(2 ** 31), fn() => $m->setFString("\xff"),
              fn() => (new Choice())->setSub(new AllTypes()), fn() => $m->setRInt32(5)] as $call) {
        try {
            $call();
            $msgs[] = 'accepted';
        } catch (InvalidArgumentException $e) {
            $msgs[] = $e->getMessage();
        }
    }
    $want = ['korvel_test.scalars3.AllTypes.f_int32: expects an integer, got string "three"',
             'korvel_test.scalars3.AllTypes.f_int32: 2147483648 is out of range for int32',
             'korvel_test.scalars3.AllTypes.f_string: expects UTF-8 text',
             'korvel_test.oneof.Choice.sub: expects Korvel_test\Oneof\Sub, got Korvel_test\Scalars3\AllTypes',
             'korvel_test.scalars3.AllTypes.r_int32: expects an array, got int'];
    return ($msgs === $want && $m->getFInt32() === 3) ?: var_export($msgs, true);
});
kt_check('pb clearX: back to unset', function () {
    $m = (new AllTypes())->setOInt32(0)->setFString('x');
    if (!$m->hasOInt32()) {
        return 'optional set to 0 has no presence';
    }
    $m->clearOInt32();
    $m->clearFString();
    return !$m->hasOInt32() && $m->getFString() === '';
});
kt_check('pb oneof: a member\'s setter clears the others; the oneof getter names the set member', function () {
    $c = new Choice();
    $seen = [$c->getPick()];
    $c->setNumber(5);
    $seen[] = $c->getPick();
    $c->setSub(new Sub(['id' => 1]));
    $seen[] = $c->getPick();
    $seen[] = $c->hasNumber();
    $seen[] = $c->getNumber();
    $c->setFlag(false);
    $seen[] = $c->getOther();
    $seen[] = $c->getPick();
    $c->clearSub();
    $seen[] = $c->getPick();
    return $seen === ['', 'number', 'sub', false, 0, 'flag', 'sub', ''] ?: var_export($seen, true);
});
kt_check('pb enums: constants, name() and value()', function () {
    $out = [Mood::MOOD_SAD, Mood::name(1), Mood::value('MOOD_SAD'), Mood::value('mood_happy')];
    foreach ([fn() => Mood::name(9), fn() => Mood::value('NOPE')] as $call) {
        try {
            $call();
        } catch (UnexpectedValueException $e) {
            $out[] = $e->getMessage();
        }
    }
    return $out === [2, 'MOOD_HAPPY', 2, 1, 'Enum Korvel_test\Scalars3\Mood has no name defined for value 9',
                     'Enum Korvel_test\Scalars3\Mood has no value defined for name NOPE'] ?: var_export($out, true);
});
kt_check('pb constructor: field => value through the setters, nested arrays become messages', function () {
    $c = new Choice(['title' => 't', 'sub' => ['id' => 4]]);
    $m = new AllTypes(['r_int32' => [1, '2'], 'f_enum' => Mood::MOOD_HAPPY]);
    try {
        new Choice(['nope' => 1]);
        return 'an unknown field is accepted';
    } catch (UnexpectedValueException $e) {
        if ($e->getMessage() !== 'Invalid message property: nope') {
            return $e->getMessage();
        }
    }
    return $c->getSub()->getId() === 4 && $c->getPick() === 'sub' && $m->getRInt32()->toArray() === [1, 2] &&
           $m->getFEnum() === 1;
});
kt_check('pb repeated: the getter\'s view appends, reads, counts and iterates the message\'s list', function () {
    $m = new AllTypes();
    $m->getRString()[] = 'a';
    $m->getRString()[] = 'b';
    $list = [];
    foreach ($m->getRString() as $i => $s) {
        $list[] = "$i:$s";
    }
    $m->setRInt32($m->getRString()->count() === 2 ? [7] : []);
    $m->setRInt64($m->getRInt32());
    return $list === ['0:a', '1:b'] && $m->getRInt32()[0] === 7 && count($m->getRInt64()) === 1 &&
           $m->getRInt64() instanceof KorvelRepeatedField;
});
kt_check('pb maps: the getter\'s view writes by key; maps round-trip keyed by the map key', function () {
    $m = new Korvel_test\Maps\Maps(['string_string' => ['a' => 'x'], 'bool_tone' => [true => 1]]);
    $m->getStringString()['b'] = 'y';
    $m->getInt32Int64()['7'] = '70';
    $m->getStringValue()['v'] = new Korvel_test\Maps\Value(['text' => 't']);
    $m->getSint64Bool()[-5] = 1;
    unset($m->getStringString()['a']);
    $copy = new Korvel_test\Maps\Maps();
    $copy->mergeFromString($m->serializeToString());
    $got = [$copy->getStringString()->toArray(), $copy->getInt32Int64()->toArray(), $copy->getBoolTone()->toArray(),
            $copy->getStringValue()['v']->getText(), $copy->getSint64Bool()->toArray(), count($copy->getRecursive())];
    $want = [['b' => 'y'], [7 => 70], [1 => 1], 't', [-5 => true], 0];
    return $got === $want ?: var_export($got, true);
});
kt_check('pb maps: refused keys and values name the field', function () {
    $m = new Korvel_test\Maps\Maps();
    $out = [];
    foreach ([fn() => $m->getInt32Int64()['x'] = 1, fn() => $m->getStringValue()['k'] = 'text',
              fn() => $m->setStringString('abc')] as $call) {
        try {
            $call();
            $out[] = 'accepted';
        } catch (InvalidArgumentException $e) {
            $out[] = $e->getMessage();
        }
    }
    return count($m->getInt32Int64()) === 0 && strpos($out[0], 'int32_int64') !== false &&
           strpos($out[1], 'string_value') !== false && strpos($out[2], 'string_string') !== false ?: var_export($out, true);
});
kt_check('pb wrappers: Unwrapped accessors and bare values in the constructor', function () {
    $w = new Korvel_test\Wrappers\Wrapped(['count' => 5, 'flags' => [true, new Google\Protobuf\BoolValue()]]);
    $seen = [$w->getCountUnwrapped(), $w->getCount()->getValue(), $w->getNameUnwrapped(), $w->hasName(),
             count($w->getFlags()), $w->getFlags()[0]->getValue()];
    $w->setNameUnwrapped('n')->setRatioUnwrapped(0.5);
    $seen[] = $w->getName()->getValue();
    $seen[] = $w->getChoice();
    $w->setLabel('l');
    $seen[] = $w->getRatioUnwrapped();
    $w->setCountUnwrapped(null);
    $seen[] = $w->hasCount();
    $copy = new Korvel_test\Wrappers\Wrapped();
    $copy->mergeFromString($w->setBigUnwrapped('18446744073709551615')->serializeToString());
    $seen[] = $copy->getNameUnwrapped();
    $seen[] = $copy->getBigUnwrapped();
    return $seen === [5, 5, null, false, 2, true, 'n', 'ratio', null, false, 'n', -1] ?: var_export($seen, true);
});
echo "DONE\n";
kt_check('pb setters: every kind stores what KorvelCheck gives for it, or refuses as it does', function () {
    // getter suffix => KorvelCheck method
    $kinds = ['FInt32' => 'int32', 'FSint32' => 'int32', 'FSfixed32' => 'int32', 'FUint32' => 'uint32',
              'FFixed32' => 'uint32', 'FInt64' => 'int64', 'FSint64' => 'int64', 'FSfixed64' => 'int64',
              'FUint64' => 'uint64', 'FFixed64' => 'uint64', 'FDouble' => 'double', 'FFloat' => 'float',
              'FBool' => 'bool', 'FEnum' => 'enum'];
    $values = [0, 1, -1, 2147483647, 2147483648, -2147483648, -2147483649, 4294967295, 4294967296, PHP_INT_MAX,
               PHP_INT_MIN, 1.5, -0.0, 3.0, 1e20, NAN, INF, '7', ' 8', '9.0', 'x', '', true, false, null, [],
               new stdClass()];
    $outcome = function (callable $f) {
        try {
            return serialize($f());
        } catch (Throwable $e) {
            return get_class($e) . ': ' . $e->getMessage();
        }
    };
    $bad = [];
    foreach ($kinds as $suffix => $kind) {
        $label = 'korvel_test.scalars3.AllTypes.' . strtolower(preg_replace('/(?<!^)[A-Z]/', '_$0', $suffix));
        foreach ($values as $i => $v) {
            $got = $outcome(fn() => (new AllTypes())->{"set$suffix"}($v)->{"get$suffix"}());
            $want = $outcome(fn() => KorvelCheck::$kind($v, $label));
            if ($got !== $want) {
                $bad[] = "$suffix value #$i: $got, KorvelCheck: $want";
            }
        }
    }
    $label = 'korvel_test.oneof.Choice.sub';
    foreach ([new Sub(), null, new Choice(), [], 'Sub'] as $i => $v) {
        $got = $outcome(fn() => (new Choice())->setSub($v)->getSub());
        $want = $outcome(fn() => KorvelCheck::message($v, Sub::class, $label));
        if ($got !== $want) {
            $bad[] = "Sub value #$i: $got, KorvelCheck: $want";
        }
    }
    return $bad === [] ?: implode("\n", $bad);
});
