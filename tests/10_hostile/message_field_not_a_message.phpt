--TEST--
Hostile usage: a message field must name a message class, and a non-message object stored in one is refused
--DESCRIPTION--
The builder refuses a message field whose class is not a concrete KorvelMessage subclass (a plain class, an
interface, an enum, an abstract message, KorvelMessage itself), naming the field and the class. An object
that is not a message can still reach a message field without the field write (unserialize(), the class's
own code): encode and toArray throw, jsonSerialize warns and leaves it out.
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/hostile.inc';
interface Shape {}
enum Suit { case Hearts; }
abstract class AbstractMessage extends KorvelMessage {}
echo "builder:\n";
foreach (['stdClass', 'Shape', 'Suit', 'AbstractMessage', 'KorvelMessage', 'ArrayObject'] as $class) {
    attempt("  $class", function () use ($class) {
        $b = new KorvelDescriptorBuilder();
        $b->addField(1, hf(Korvel::TYPE_MESSAGE, 'child', ['message' => $class]));
        return $b->build();
    });
}

hostile_message('Leaf', [1 => hf(Korvel::TYPE_INT32, 'id')]);
hostile_message('Box', [1 => hf(Korvel::TYPE_MESSAGE, 'child', ['message' => 'Leaf']),
    2 => hf_repeated(Korvel::TYPE_MESSAGE, 'kids', ['message' => 'Leaf'])]);
attempt('  extension', fn() => KorvelExtensionRegistry::getInstance()->add('Leaf', 100,
    hf(Korvel::TYPE_MESSAGE, 'ext', ['message' => 'stdClass'])));
echo "stored non-message objects:\n";
$restored = unserialize('O:3:"Box":1:{s:8:"' . "\0*\0" . 'child";O:8:"stdClass":0:{}}');
$cases = [
    'unserialized' => $restored,
    'raw child' => (new Box())->raw('child', new ArrayObject()),
    'raw kids' => (new Box())->raw('kids', [new Leaf(['id' => 1]), new stdClass()]),
];
foreach ($cases as $label => $box) {
    attempt("  $label encode", fn() => bin2hex(Korvel::encode($box)));
    attempt("  $label toArray", fn() => json_encode($box->toArray()));
    attempt("  $label jsonSerialize", fn() => json_encode($box));
}
attempt('  the extension was not added', fn() => (new Leaf())->hasExtension('ext'));
?>
--EXPECTF--
builder:
  stdClass: RuntimeException: the field child names the class stdClass, which is not a message class (a concrete class extending KorvelMessage)
  Shape: RuntimeException: the field child names the class Shape, which is not a message class (a concrete class extending KorvelMessage)
  Suit: RuntimeException: the field child names the class Suit, which is not a message class (a concrete class extending KorvelMessage)
  AbstractMessage: RuntimeException: the field child names the class AbstractMessage, which is not a message class (a concrete class extending KorvelMessage)
  KorvelMessage: RuntimeException: the field child names the class KorvelMessage, which is not a message class (a concrete class extending KorvelMessage)
  ArrayObject: RuntimeException: the field child names the class ArrayObject, which is not a message class (a concrete class extending KorvelMessage)
  extension: RuntimeException: the field ext names the class stdClass, which is not a message class (a concrete class extending KorvelMessage)
stored non-message objects:
  unserialized encode: InvalidArgumentException: the field child holds an object of class stdClass, which is not a message
  unserialized toArray: InvalidArgumentException: the field child holds an object of class stdClass, which is not a message

Warning: KorvelMessage::jsonSerialize(): the field child holds an object of class stdClass, which is not a message in %s on line %d
  unserialized jsonSerialize: []
  raw child encode: InvalidArgumentException: the field child holds an object of class ArrayObject, which is not a message
  raw child toArray: InvalidArgumentException: the field child holds an object of class ArrayObject, which is not a message

Warning: KorvelMessage::jsonSerialize(): the field child holds an object of class ArrayObject, which is not a message in %s on line %d
  raw child jsonSerialize: []
  raw kids encode: InvalidArgumentException: the field kids holds an object of class stdClass, which is not a message
  raw kids toArray: InvalidArgumentException: the field kids holds an object of class stdClass, which is not a message

Warning: KorvelMessage::jsonSerialize(): the field kids holds an object of class stdClass, which is not a message in %s on line %d
  raw kids jsonSerialize: {"kids":[{"id":1}]}
  the extension was not added: false
