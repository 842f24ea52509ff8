<?php
// Writes stubs/korvel.php, the one IDE stub file of the extension, from the *.stub.php files (which are in
// the engine's arginfo format): plain PHP signatures, the stubs' docblocks without the generator's own
// tags, the conventions of the accessors reached through __call, and the namespaced aliases.
//
// Usage: php gen-ide-stubs.php OUT STUB...        writes OUT
//        php -d extension=korvel.so gen-ide-stubs.php --verify OUT
//                                                  checks OUT against the loaded module by reflection
// PHP-Parser comes from Debian's php-parser.

spl_autoload_register(function (string $class): void {
    if (strncmp($class, 'PhpParser\\', 10) === 0) {
        require '/usr/share/php/' . strtr($class, '\\', '/') . '.php';
    }
});

use PhpParser\Node;
use PhpParser\Node\Stmt;

// Text added to the docblocks of classes, for what the arginfo stubs cannot say.
const CLASS_NOTES = [
    'KorvelMessage' => <<<'TXT'
The accessors in detail. Every field answers methods that no class declares, reached through __call: the
prefix get, set, has, clear, append or mutable (case-sensitive) followed by the field name in CamelCase,
which is turned into snake_case (getUserId() reads user_id, getURL() reads url). For a field foo_bar
holding values of type T:

- getFooBar(): T|null, the value (a message field that is null gives a new empty message, not stored);
  getFooBar(int $index): T|null, element $index of a repeated field
- setFooBar(T $value): void
- hasFooBar(): bool|null (null when the field is not stored)
- clearFooBar(): void, back to null (a repeated field: an empty array)
- appendFooBar(T $value): void, repeated fields only
- mutableFooBar(): KorvelMessage, the nested message, created and stored when it was null

Decoded numbers are strings in their text forms ("150", "0.1"); toArray() gives native values.
Method tags on this base class would give every message every accessor: put them on the message class
itself, one per accessor, for example on a class Person:
  `@method string|null getName()`
  `@method void setName(string $value)`
  `@method bool|null hasName()`
  `@method PhoneNumber[] getPhones()`
  `@method PhoneNumber|null getPhones(int $index)`
  `@method void appendPhones(PhoneNumber $value)`
protoc-gen-korvel writes these tags into the classes it generates.
TXT,
];

// Signatures the arginfo stubs leave open (the engine reads the arguments itself).
const SIGNATURES = [
    'Korvel::encode' => ['params' => '$message', 'doc' => ['@param KorvelMessage $message']],
];

// Tags of the engine's stub format that mean nothing to an IDE.
const ENGINE_TAGS = ['@generate-class-entries', '@tentative-return-type', '@strict-properties',
    '@not-serializable', '@implementation-alias', '@alias', '@genstubs-expose-comment-block'];

function parse_stubs(array $files): array
{
    $parser = (new PhpParser\ParserFactory())->create(PhpParser\ParserFactory::PREFER_PHP7);
    $classes = [];
    foreach ($files as $file) {
        foreach ($parser->parse(file_get_contents($file)) as $stmt) {
            if ($stmt instanceof Stmt\ClassLike) {
                $classes[] = $stmt;
            }
        }
    }
    return $classes;
}

// The docblock lines of a node, without the comment markers and the engine's tags.
function doc_lines(?PhpParser\Comment\Doc $doc): array
{
    if (!$doc) {
        return [];
    }
    $lines = [];
    foreach (preg_split('/\R/', $doc->getText()) as $line) {
        $line = preg_replace('#^\s*/\*\*\s?|\s*\*/\s*$|^\s*\*\s?#', '', $line);
        $lines[] = rtrim($line);
    }
    $lines = array_values(array_filter($lines, function (string $l): bool {
        foreach (ENGINE_TAGS as $tag) {
            if (strpos($l, $tag) === 0) {
                return false;
            }
        }
        return true;
    }));
    while ($lines && $lines[0] === '') {
        array_shift($lines);
    }
    while ($lines && end($lines) === '') {
        array_pop($lines);
    }
    return $lines;
}

function docblock(array $lines, string $indent): string
{
    if (!$lines) {
        return '';
    }
    if (count($lines) === 1 && strlen($lines[0]) < 100) {
        return "$indent/** {$lines[0]} */\n";
    }
    $out = "$indent/**\n";
    foreach ($lines as $l) {
        $out .= rtrim("$indent * $l") . "\n";
    }
    return $out . "$indent */\n";
}

function expr(PhpParser\PrettyPrinter\Standard $printer, Node\Expr $e): string
{
    return $printer->prettyPrintExpr($e);
}

function type_text(?Node $type): string
{
    if ($type === null) {
        return '';
    }
    if ($type instanceof Node\NullableType) {
        return '?' . type_text($type->type);
    }
    if ($type instanceof Node\UnionType) {
        return implode('|', array_map('type_text', $type->types));
    }
    return $type->toString();
}

function render(array $classes): string
{
    $printer = new PhpParser\PrettyPrinter\Standard();
    $out = "<?php\n"
        . "// IDE stubs of the korvel extension: its classes with plain PHP signatures and docblocks, for\n"
        . "// PhpStorm, PHPStan (stubFiles) and Psalm (<stubs>). Generated by scripts/gen-ide-stubs.sh from the\n"
        . "// *.stub.php files; do not edit. Never include it: the extension defines these classes. The\n"
        . "// namespaced names are aliases (class_alias at the end), which PhpStorm and Psalm follow; PHPStan\n"
        . "// sees them when it runs with the extension loaded.\n";
    $aliases = [];
    foreach ($classes as $class) {
        $name = $class->name->toString();
        $doc = doc_lines($class->getDocComment());
        if (isset(CLASS_NOTES[$name])) {
            $doc = array_merge($doc, $doc ? [''] : [], explode("\n", CLASS_NOTES[$name]));
        }
        $out .= "\n" . docblock($doc, '');
        $head = '';
        if ($class instanceof Stmt\Class_) {
            if ($class->isAbstract()) {
                $head .= 'abstract ';
            }
            if ($class->isFinal()) {
                $head .= 'final ';
            }
            $head .= "class $name";
            if ($class->extends) {
                $head .= ' extends ' . $class->extends->toString();
            }
            if ($class->implements) {
                $head .= ' implements ' . implode(', ', array_map(fn($n) => $n->toString(), $class->implements));
            }
        } else {
            $head .= "interface $name";
            if ($class->extends) {
                $head .= ' extends ' . implode(', ', array_map(fn($n) => $n->toString(), $class->extends));
            }
        }
        $out .= "$head\n{\n";
        $members = [];
        foreach ($class->stmts as $stmt) {
            $m = docblock(doc_lines($stmt->getDocComment()), '    ');
            if ($stmt instanceof Stmt\ClassConst) {
                foreach ($stmt->consts as $c) {
                    $m .= "    public const {$c->name} = " . expr($printer, $c->value) . ";\n";
                }
            } elseif ($stmt instanceof Stmt\Property) {
                $vis = $stmt->isPublic() ? 'public' : ($stmt->isProtected() ? 'protected' : 'private');
                foreach ($stmt->props as $p) {
                    $m .= "    $vis \${$p->name}" . ($p->default ? ' = ' . expr($printer, $p->default) : '') . ";\n";
                }
            } elseif ($stmt instanceof Stmt\ClassMethod) {
                $key = "$name::{$stmt->name}";
                $vis = $stmt->isPublic() ? 'public' : ($stmt->isProtected() ? 'protected' : 'private');
                $mods = ($stmt->isAbstract() ? 'abstract ' : '') . "$vis " . ($stmt->isStatic() ? 'static ' : '');
                if (isset(SIGNATURES[$key])) {
                    $params = SIGNATURES[$key]['params'];
                    // The added @param lines go before the first other tag.
                    $lines = doc_lines($stmt->getDocComment());
                    $at = count($lines);
                    foreach ($lines as $i => $l) {
                        if ($l !== '' && $l[0] === '@') {
                            $at = $i;
                            break;
                        }
                    }
                    array_splice($lines, $at, 0, SIGNATURES[$key]['doc']);
                    $m = docblock($lines, '    ');
                } else {
                    $params = implode(', ', array_map(function (Node\Param $p) use ($printer): string {
                        $t = type_text($p->type);
                        $s = ($t !== '' ? "$t " : '') . ($p->byRef ? '&' : '') . ($p->variadic ? '...' : '')
                            . '$' . $p->var->name;
                        if ($p->default) {
                            // The engine's UNKNOWN: optional without a default of its own.
                            $d = $p->default instanceof Node\Expr\ConstFetch && $p->default->name->toString() === 'UNKNOWN'
                                ? 'null' : expr($printer, $p->default);
                            $s .= " = $d";
                        }
                        return $s;
                    }, $stmt->params));
                }
                $ret = type_text($stmt->returnType);
                $body = ($class instanceof Stmt\Interface_ || $stmt->isAbstract()) ? ';' : ' {}';
                $m .= "    {$mods}function {$stmt->name}($params)" . ($ret !== '' ? ": $ret" : '') . "$body\n";
            }
            $members[] = [$stmt instanceof Stmt\ClassMethod, $m];
        }
        // Constants and properties in runs; a blank line around every method.
        foreach ($members as $i => [$isMethod, $m]) {
            if ($i > 0 && ($isMethod || $members[$i - 1][0])) {
                $out .= "\n";
            }
            $out .= $m;
        }
        $out .= "}\n";
        // Every class but the facade has an alias in the namespace Korvel: KorvelFoo is Korvel\Foo.
        if ($name !== 'Korvel' && strncmp($name, 'Korvel', 6) === 0) {
            $aliases[$name] = 'Korvel\\' . substr($name, 6);
        }
    }
    $out .= "\n";
    foreach ($aliases as $class => $alias) {
        $out .= "class_alias($class::class, " . var_export($alias, true) . ");\n";
    }
    return $out;
}

// Compares the stub file with the loaded module: every class, alias, constant, property and method of
// the one is in the other, with the same kind, parents, modifiers and parameters.
function verify(string $file): int
{
    $problems = [];
    $classes = parse_stubs([$file]);
    $seen = [];
    foreach ($classes as $class) {
        $name = $class->name->toString();
        $seen[] = $name;
        if (!class_exists($name) && !interface_exists($name)) {
            $problems[] = "$name: not defined by the module";
            continue;
        }
        $r = new ReflectionClass($name);
        if (!$r->isInternal()) {
            $problems[] = "$name: not the module's class";
        }
        if ($r->isInterface() !== ($class instanceof Stmt\Interface_)
            || ($class instanceof Stmt\Class_ && ($r->isFinal() !== $class->isFinal()
                || ($r->isAbstract() && !$r->isInterface()) !== $class->isAbstract()))) {
            $problems[] = "$name: kind or modifiers differ";
        }
        $parent = $r->getParentClass() ? $r->getParentClass()->getName() : null;
        $stubParent = $class instanceof Stmt\Class_ && $class->extends ? $class->extends->toString() : null;
        if ($parent !== $stubParent) {
            $problems[] = "$name: parent is " . var_export($parent, true);
        }
        $stubIfaces = array_map(fn($n) => $n->toString(),
            $class instanceof Stmt\Class_ ? $class->implements : $class->extends);
        foreach ($stubIfaces as $i) {
            if (!$r->implementsInterface($i)) {
                $problems[] = "$name: does not implement $i";
            }
        }
        $methods = [];
        foreach ($class->stmts as $stmt) {
            if ($stmt instanceof Stmt\ClassConst) {
                foreach ($stmt->consts as $c) {
                    $v = (new PhpParser\ConstExprEvaluator())->evaluateDirectly($c->value);
                    if (!$r->hasConstant((string) $c->name) || $r->getConstant((string) $c->name) !== $v) {
                        $problems[] = "$name::{$c->name}: value differs";
                    }
                }
            } elseif ($stmt instanceof Stmt\Property) {
                foreach ($stmt->props as $p) {
                    if (!$r->hasProperty((string) $p->name)) {
                        $problems[] = "$name::\${$p->name}: not declared by the module";
                    }
                }
            } elseif ($stmt instanceof Stmt\ClassMethod) {
                $m = (string) $stmt->name;
                $methods[] = strtolower($m);
                if (!$r->hasMethod($m)) {
                    $problems[] = "$name::$m(): not in the module";
                    continue;
                }
                $rm = $r->getMethod($m);
                if ($rm->getDeclaringClass()->getName() !== $name || $rm->isStatic() !== $stmt->isStatic()
                    || $rm->isPublic() !== $stmt->isPublic() || $rm->isPrivate() !== $stmt->isPrivate()) {
                    $problems[] = "$name::$m(): modifiers differ";
                }
                if (isset(SIGNATURES["$name::$m"])) {
                    continue;
                }
                $names = array_map(fn($p) => $p->getName(), $rm->getParameters());
                $stubNames = array_map(fn($p) => $p->var->name, $stmt->params);
                $required = count(array_filter($stmt->params, fn($p) => $p->default === null && !$p->variadic));
                if ($names !== $stubNames || $rm->getNumberOfRequiredParameters() !== $required) {
                    $problems[] = "$name::$m(): parameters differ (module: " . implode(', ', $names)
                        . ", {$rm->getNumberOfRequiredParameters()} required)";
                }
            }
        }
        foreach ($r->getMethods() as $rm) {
            if ($rm->getDeclaringClass()->getName() === $name && !in_array(strtolower($rm->getName()), $methods, true)) {
                $problems[] = "$name::{$rm->getName()}(): in the module, not in the stubs";
            }
        }
        if ($name !== 'Korvel' && strncmp($name, 'Korvel', 6) === 0) {
            $alias = 'Korvel\\' . substr($name, 6);
            if ((new ReflectionClass($alias))->getName() !== $name) {
                $problems[] = "$alias: not an alias of $name";
            }
        }
    }
    foreach (array_merge(get_declared_classes(), get_declared_interfaces()) as $c) {
        $rc = new ReflectionClass($c);
        if ($rc->getExtensionName() === 'korvel' && !in_array($rc->getName(), $seen, true)) {
            $problems[] = "{$rc->getName()}: in the module, not in the stubs";
        }
    }
    foreach ($problems as $p) {
        echo "stubs/korvel.php: $p\n";
    }
    return $problems ? 1 : 0;
}

if (($argv[1] ?? '') === '--verify') {
    exit(verify($argv[2]));
}
$out = $argv[1];
$files = array_slice($argv, 2);
// The module's own file (the facade, the exceptions, the interfaces) first, the rest by path.
usort($files, fn($a, $b) => [strpos($a, 'module/') === false, $a] <=> [strpos($b, 'module/') === false, $b]);
file_put_contents($out, render(parse_stubs($files)));
