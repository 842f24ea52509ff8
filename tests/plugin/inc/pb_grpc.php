<?php
// Plays gRPC's PHP client with protobuf-style classes: a response is read by `new $class()` and
// mergeFromString() of the bytes off the wire (empty for an all-default response), a request is written
// by serializeToString().
require __DIR__ . '/lib.php';
kt_autoload($argv[1]);

// What the client's stub does with a response: the class name and deserializer it was given.
function grpc_deserialize(array $deserialize, string $value)
{
    [$className, $deserializeFunc] = $deserialize;
    $obj = new $className();
    $obj->$deserializeFunc($value);
    return $obj;
}

$response = [Korvel_test\Oneof\Choice::class, 'mergeFromString'];
kt_check('grpc: an empty response reads as a message with every default', function () use ($response) {
    $r = grpc_deserialize($response, '');
    return $r instanceof Korvel_test\Oneof\Choice && $r->getTitle() === '' && $r->getPick() === '' && !$r->hasSub();
});
kt_check('grpc: a full response reads back every field', function () use ($response) {
    $sent = (new Korvel_test\Oneof\Choice())->setTitle('t')->setSub(new Korvel_test\Oneof\Sub(['id' => 9]))->setAmount(1.5);
    $r = grpc_deserialize($response, $sent->serializeToString());
    return $r->getTitle() === 't' && $r->getSub()->getId() === 9 && $r->getAmount() === 1.5 && $r->getPick() === 'sub';
});
kt_check('grpc: an empty request serializes to no bytes', function () {
    $bytes = (new Korvel_test\Oneof\Choice())->serializeToString();
    return $bytes === '' ?: var_export($bytes, true);
});
kt_check('grpc: a request of defaults set explicitly serializes to no bytes (proto3)', function () {
    $m = (new Korvel_test\Oneof\Choice())->setTitle('');
    return $m->serializeToString() === '' ?: bin2hex((string)$m->serializeToString());
});
echo "DONE\n";
