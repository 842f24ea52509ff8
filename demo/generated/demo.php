<?php
// The demo's second part: classes that protoc-gen-korvel generated from shop.proto, used as they are.
// Usage: php demo.php GENERATED_DIR BYTES_FILE (the encoded order is written there for protoc --decode).

[$_, $dir, $bytesFile] = $argv;

// The generated files follow PSR-4 from the output folder: Demo\Shop\Order is Demo/Shop/Order.php.
spl_autoload_register(function (string $class) use ($dir) {
    $file = $dir . '/' . str_replace('\\', '/', $class) . '.php';
    if (is_file($file)) {
        require $file;
    }
});

use Demo\Shop\Order;
use Demo\Shop\Order\Item;
use Demo\Shop\Order\NotesEntry;
use Demo\Shop\Status;

echo "== Encode an order built with the generated accessors\n";
$order = new Order(['id' => 1001, 'customer' => 'Grace Hopper']);
$order->appendItems(new Item(['sku' => 'COBOL-01', 'quantity' => 2, 'price_cents' => 1250]));
$order->appendItems(new Item(['sku' => 'NANO-SEC', 'quantity' => 1, 'price_cents' => 30]));
$order->setStatus(Status::STATUS_PAID);
$order->appendNotes(new NotesEntry(['key' => 'gift', 'value' => 'yes']));
$order->setAdjustments([-100, 25]);
$order->setCoupon('');
$bytes = $order->serializeToString();
file_put_contents($bytesFile, $bytes);
echo "bytes (", strlen($bytes), "): ", bin2hex($bytes), "\n";

echo "\n== Decode\n";
$copy = Order::parseFromString($bytes);
echo "getCustomer()           = ", $copy->getCustomer(), "\n";
echo "getItems(0)->getSku()   = ", $copy->getItems(0)->getSku(), "\n";
echo "getStatus()             = ", $copy->getStatus(), " (", Status::getName((int)$copy->getStatus()), ")\n";
echo "getNotes(0)             = ", $copy->getNotes(0)->getKey(), " => ", $copy->getNotes(0)->getValue(), "\n";
echo "hasCoupon()             = ", var_export($copy->hasCoupon(), true), " (set to the empty string)\n";
$total = 0;
foreach ($copy->getItems() as $item) {
    $total += $item->getQuantity() * $item->getPriceCents();
}
echo "total                   = ", $total + array_sum($copy->getAdjustments()), " cents\n";
echo "re-encodes to the same bytes: ", var_export($copy->serializeToString() === $bytes, true), "\n";
