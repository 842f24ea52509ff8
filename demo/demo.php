<?php
// A tour of korvel: describe message types, encode, decode, export.

class PhoneNumber extends KorvelMessage
{
    protected $number;
    protected $type;

    public static function getDescriptor()
    {
        static $descriptor;
        if (!$descriptor) {
            $b = new KorvelDescriptorBuilder();
            $b->setName('PhoneNumber');
            $b->addField(1, new KorvelFieldDescriptor(['type' => Korvel::TYPE_STRING, 'name' => 'number',
                'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]));
            $b->addField(2, new KorvelFieldDescriptor(['type' => Korvel::TYPE_ENUM, 'name' => 'type',
                'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]));
            $descriptor = $b->build();
        }
        return $descriptor;
    }
}

class Person extends KorvelMessage
{
    protected $id;
    protected $name;
    protected $email;
    protected $phones = [];
    protected $scores = [];

    public static function getDescriptor()
    {
        static $descriptor;
        if (!$descriptor) {
            $field = fn(array $settings) => new KorvelFieldDescriptor($settings + [
                'required' => false, 'optional' => true, 'repeated' => false, 'packable' => false, 'default' => null]);
            $b = new KorvelDescriptorBuilder();
            $b->setName('Person');
            $b->addField(1, $field(['type' => Korvel::TYPE_INT32, 'name' => 'id']));
            $b->addField(2, $field(['type' => Korvel::TYPE_STRING, 'name' => 'name']));
            $b->addField(3, $field(['type' => Korvel::TYPE_STRING, 'name' => 'email']));
            $b->addField(4, $field(['type' => Korvel::TYPE_MESSAGE, 'name' => 'phones', 'message' => 'PhoneNumber',
                'optional' => false, 'repeated' => true]));
            $b->addField(5, $field(['type' => Korvel::TYPE_SINT32, 'name' => 'scores', 'optional' => false,
                'repeated' => true, 'packable' => true]));
            $descriptor = $b->build();
        }
        return $descriptor;
    }
}

echo "== KorvelHelper\n";
printf("writeVarint32(300)  = %s\n", bin2hex(KorvelHelper::writeVarint32(300)));
printf("writeVarint64(-1)   = %s\n", bin2hex(KorvelHelper::writeVarint64(-1)));
printf("zigzagEncode32(-2)  = %d\n", KorvelHelper::zigzagEncode32(-2));

echo "\n== Person's descriptor\n";
Person::getDescriptor()->dump();

echo "\n== Encode\n";
$person = new Person([
    'id' => 42,
    'name' => 'Ada Lovelace',
    'email' => 'ada@example.org',
    'phones' => [['number' => '+44 20 7946 0000', 'type' => 1]],
    'scores' => [10, -3, 7],
]);
$person->appendPhones(new PhoneNumber(['number' => '+44 161 496 0000', 'type' => 2]));
$bytes = $person->serializeToString();
echo "bytes (", strlen($bytes), "): ", bin2hex($bytes), "\n";

echo "\n== Decode\n";
$copy = Person::parseFromString($bytes);
echo "getName()      = ", $copy->getName(), "\n";
echo "getPhones(1)   = ", $copy->getPhones(1)->getNumber(), "\n";
echo "toArray() as JSON:\n", json_encode($copy->toArray(), JSON_PRETTY_PRINT | JSON_UNESCAPED_SLASHES), "\n";
echo "re-encodes to the same bytes: ", var_export(Korvel::encode($copy) === $bytes, true), "\n";
