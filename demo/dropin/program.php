<?php
// The drop-in program: written against protobuf's generated PHP classes, it runs unchanged on korvel with
// the classes protoc-gen-korvel generates. Only the autoloader differs:
//   php program.php AUTOLOADER.php [OUT.bin]
// AUTOLOADER.php makes Demo\Store\* loadable (and whatever runtime they need); OUT.bin receives the bytes.
declare(strict_types=1);

require $argv[1];

use Demo\Store\Money;
use Demo\Store\Order;
use Demo\Store\Order\Item;
use Demo\Store\Order\Voucher;
use Demo\Store\PBEmpty;
use Demo\Store\Status;

function show(string $what, $value): void
{
    echo str_pad($what, 34), ' ', var_export($value, true), "\n";
}

echo "== build\n";
$order = new Order(['id' => 1001, 'customer' => 'Grace Hopper']);
$order->setStatus(Status::value('STATUS_OPEN'))
    ->setWeightKg(2.5)
    ->setGift(true)
    ->setRating(4.5)
    ->setChecksum(9007199254740993)
    ->setSignature("\x00\x01\xfe\xff");
$order->setTotal((new Money())->setCurrency('EUR')->setUnits(42)->setNanos(500000000));

$order->getItems()[] = (new Item())->setSku('A-1')->setQuantity(2)
    ->setPrice(new Money(['currency' => 'EUR', 'units' => 10]));
$item = new Item(['sku' => 'B-2', 'quantity' => 1, 'tags' => ['fragile']]);
$item->getTags()[] = 'gift-wrap';
$order->getItems()[] = $item;
$order->getRelatedIds()[] = 7;
$order->getRelatedIds()[] = -8;
$order->getHistory()[] = Status::STATUS_UNSPECIFIED;
$order->getHistory()[] = Status::STATUS_OPEN;

$order->getLabels()['channel'] = 'web';
$order->getLabels()['region'] = 'eu';
$order->getLabels()['channel'] = 'app';
$order->getRefunds()[3] = new Money(['currency' => 'EUR', 'units' => 1]);

echo "payment before any member: '", $order->getPayment(), "'\n";
$order->setCardToken('tok_123');
echo "payment after setCardToken: ", $order->getPayment(), "\n";
$order->setVoucher((new Voucher())->setCode('SPRING')->setPercent(15));
echo "payment after setVoucher: ", $order->getPayment(), "\n";
show('hasCardToken()', $order->hasCardToken());
show('getCardToken()', $order->getCardToken());
show('count(getItems())', count($order->getItems()));
show('count(getLabels())', count($order->getLabels()));

echo "\n== serialize\n";
$bytes = $order->serializeToString();
echo 'bytes (', strlen($bytes), '): ', bin2hex($bytes), "\n";
if (isset($argv[2])) {
    file_put_contents($argv[2], $bytes);
}

echo "\n== parse into a new object\n";
$copy = new Order();
$copy->mergeFromString($bytes);
show('getId()', $copy->getId());
show('getCustomer()', $copy->getCustomer());
show('getStatus()', $copy->getStatus());
show('Status::name(getStatus())', Status::name($copy->getStatus()));
show('getStatus() === STATUS_OPEN', $copy->getStatus() === Status::STATUS_OPEN);
show('getWeightKg()', $copy->getWeightKg());
show('getGift()', $copy->getGift());
show('getRating()', $copy->getRating());
show('getChecksum()', $copy->getChecksum());
show('bin2hex(getSignature())', bin2hex($copy->getSignature()));
show('hasTotal()', $copy->hasTotal());
show('getTotal()->getCurrency()', $copy->getTotal()->getCurrency());
show('getTotal()->getUnits()', $copy->getTotal()->getUnits());
show('getTotal()->getNanos()', $copy->getTotal()->getNanos());
foreach ($copy->getItems() as $i => $it) {
    $price = $it->hasPrice() ? $it->getPrice()->getCurrency() . ' ' . $it->getPrice()->getUnits() : 'none';
    $tags = [];
    foreach ($it->getTags() as $tag) {
        $tags[] = $tag;
    }
    echo "item $i: ", $it->getSku(), ' x', $it->getQuantity(), ', price ', $price, ', tags [', implode(', ', $tags), "]\n";
}
show('getItems()[1]->getSku()', $copy->getItems()[1]->getSku());
$related = [];
foreach ($copy->getRelatedIds() as $id) {
    $related[] = $id;
}
show('related ids', $related);
$history = [];
foreach ($copy->getHistory() as $h) {
    $history[] = Status::name($h);
}
show('history', $history);
$labels = [];
foreach ($copy->getLabels() as $k => $v) {
    $labels[] = "$k=$v";
}
show('labels', $labels);
show("getLabels()['region']", $copy->getLabels()['region']);
show("isset(getLabels()['nope'])", isset($copy->getLabels()['nope']));
show('getRefunds()[3]->getUnits()', $copy->getRefunds()[3]->getUnits());
show('getPayment()', $copy->getPayment());
show('hasVoucher()', $copy->hasVoucher());
show('getVoucher()->getCode()', $copy->getVoucher()->getCode());
show('getVoucher()->getPercent()', $copy->getVoucher()->getPercent());
show('hasCash()', $copy->hasCash());
show('getCash()', $copy->getCash());

echo "\n== JSON\n";
$json = $copy->serializeToJsonString();
echo $json, "\n";
$fromJson = new Order();
$fromJson->mergeFromJsonString($json);
show('getCustomer() after JSON', $fromJson->getCustomer());
show('getChecksum() after JSON', $fromJson->getChecksum());
show('getPayment() after JSON', $fromJson->getPayment());
show("getLabels()['channel'] after JSON", $fromJson->getLabels()['channel']);
show('the same bytes after JSON', $fromJson->serializeToString() === $bytes);

echo "\n== defaults of an empty message\n";
$empty = new Order();
show('getId()', $empty->getId());
show('getCustomer()', $empty->getCustomer());
show('getStatus()', $empty->getStatus());
show('getWeightKg()', $empty->getWeightKg());
show('getGift()', $empty->getGift());
show('getTotal()', $empty->getTotal());
show('hasTotal()', $empty->hasTotal());
show('hasNote()', $empty->hasNote());
show('getNote()', $empty->getNote());
show('getPayment()', $empty->getPayment());
show('count(getItems())', count($empty->getItems()));
show('serializeToString()', $empty->serializeToString());
show('new PBEmpty() serializes to', (new PBEmpty())->serializeToString());

echo "\n== change the copy\n";
$copy->setCash(true);
show('getPayment() after setCash', $copy->getPayment());
show('hasVoucher()', $copy->hasVoucher());
$copy->setNote('');
show('hasNote() after setNote(\'\')', $copy->hasNote());
$copy->getItems()[0]->setQuantity(5);
unset($copy->getLabels()['channel']);
$copy->setRelatedIds([1, 2, 3]);
$copy->setStatus(Status::STATUS_SHIPPED);
$again = new Order();
$again->mergeFromString($copy->serializeToString());
show('getItems()[0]->getQuantity()', $again->getItems()[0]->getQuantity());
show('count(getLabels())', count($again->getLabels()));
show('count(getRelatedIds())', count($again->getRelatedIds()));
show('getStatus()', Status::name($again->getStatus()));
show('getPayment()', $again->getPayment());
show('hasNote()', $again->hasNote());

echo "\n== refused values\n";
foreach ([
    'setId("ten")' => fn() => $order->setId('ten'),
    'setTotal(new Item())' => fn() => $order->setTotal(new Item()),
    'Status::value("STATUS_LOST")' => fn() => Status::value('STATUS_LOST'),
    'Status::name(99)' => fn() => Status::name(99),
] as $what => $call) {
    try {
        $call();
        echo "$what: accepted\n";
    } catch (\Throwable $e) {
        echo "$what: refused\n";
    }
}
