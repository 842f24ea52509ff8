<?php
// One request of the cold-request benchmark (bench/cold.sh), run by php-cgi -T with opcache, up to the
// step COLD_STEP that the including script defines (with COLD_GEN, the folder of the generated classes,
// and COLD_REQ, the request's bytes):
//   empty   nothing: the cost of a request as such
//   load    autoload the classes of the 14 message types an ExportTraceServiceRequest reaches
//   build   and build their descriptors (getDescriptor())
//   decode  and decode the 1,142-byte request
const COLD_TYPES = [
    \OtelBench\Collector\Trace\V1\ExportTraceServiceRequest::class,
    \OtelBench\Trace\V1\ResourceSpans::class,
    \OtelBench\Resource\V1\Resource::class,
    \OtelBench\Common\V1\KeyValue::class,
    \OtelBench\Common\V1\AnyValue::class,
    \OtelBench\Common\V1\ArrayValue::class,
    \OtelBench\Common\V1\KeyValueList::class,
    \OtelBench\Common\V1\EntityRef::class,
    \OtelBench\Trace\V1\ScopeSpans::class,
    \OtelBench\Common\V1\InstrumentationScope::class,
    \OtelBench\Trace\V1\Span::class,
    \OtelBench\Trace\V1\Span\Event::class,
    \OtelBench\Trace\V1\Span\Link::class,
    \OtelBench\Trace\V1\Status::class,
];
if (COLD_STEP === 'empty') {
    return;
}
spl_autoload_register(function (string $class) {
    $file = COLD_GEN . '/' . str_replace('\\', '/', $class) . '.php';
    if (is_file($file)) {
        require $file;
    }
});
foreach (COLD_TYPES as $class) {
    class_exists($class);
}
$bytes = file_get_contents(COLD_REQ);
if (COLD_STEP === 'load') {
    return;
}
foreach (COLD_TYPES as $class) {
    $class::getDescriptor();
}
if (COLD_STEP === 'build') {
    return;
}
$request = \OtelBench\Collector\Trace\V1\ExportTraceServiceRequest::parseFromString($bytes);
if (defined('COLD_CHECK')) {
    // Run once before the timings: the decode read the whole request.
    $fields = 0;
    foreach (COLD_TYPES as $class) {
        $fields += count($class::getDescriptor()->getFields());
    }
    $spans = $request->getResourceSpans()[0]->getScopeSpans()[0]->getSpans();
    echo json_encode(['fields' => $fields, 'spans' => count($spans), 'same' => $request->serializeToString() === $bytes]), "\n";
}
