--TEST--
JSON: FieldMask: the joined paths print as one escaped JSON string, a path that is not UTF-8 is refused, and empty paths are no paths
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/../../php/autoload.php';
use Google\Protobuf\FieldMask;

// Found by fuzz/json_driver.php: a path read from "a\nb" printed with a raw line feed (not JSON), and
// "a,,b" read an empty path that printed as nothing.
foreach ([['a', 'x.foo_bar'], ["a\nb"], ['say "hi"', 'back\\slash', "tab\t"], ["\xff"], ['']] as $paths) {
    try {
        $json = FieldMask::fromPaths($paths)->serializeToJsonString();
        $back = new FieldMask();
        $back->mergeFromJsonString($json);
        echo $json, ' -> ', json_encode($back->getPathList()), ', valid JSON: ', var_export(json_decode($json) !== null, true), "\n";
    } catch (KorvelJsonException $e) {
        echo bin2hex(implode(',', $paths)), ': ', $e->getMessage(), "\n";
    }
}
foreach (['"a,,b"', '","', '",a,"', '""'] as $text) {
    $m = new FieldMask();
    $m->mergeFromJsonString($text);
    echo $text, ' -> ', json_encode($m->getPathList()), ' -> ', $m->serializeToJsonString(), "\n";
}
?>
--EXPECT--
"a,x.fooBar" -> ["a","x.foo_bar"], valid JSON: true
"a\nb" -> ["a\nb"], valid JSON: true
"say \"hi\",back\\slash,tab\t" -> ["say \"hi\"","back\\slash","tab\t"], valid JSON: true
ff: $: FieldMask path is not valid UTF-8
"" -> [], valid JSON: true
"a,,b" -> ["a","b"] -> "a,b"
"," -> [] -> ""
",a," -> ["a"] -> "a"
"" -> [] -> ""
