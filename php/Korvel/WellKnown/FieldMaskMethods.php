<?php
// Helper methods of Google\Protobuf\FieldMask (mixed into the generated class).

namespace Korvel\WellKnown;

trait FieldMaskMethods
{
    /** A FieldMask of the given paths ("a.b_c", ...). */
    public static function fromPaths(array $paths): static
    {
        $mask = new static();
        $mask->set('paths', array_values(array_map('strval', $paths)));
        return $mask;
    }

    /** The paths as a PHP list. */
    public function getPathList(): array
    {
        $paths = $this->get('paths') ?? [];
        return is_array($paths) ? array_values($paths) : iterator_to_array($paths, false);
    }

    /** True when the mask names the path or a path above it ("a" covers "a.b"). */
    public function covers(string $path): bool
    {
        foreach ($this->getPathList() as $p) {
            if ($p === $path || strncmp($path, $p . '.', strlen($p) + 1) === 0) {
                return true;
            }
        }
        return false;
    }

    /** The union of two masks, without duplicates and without paths another one covers, sorted. */
    public function union(self $other): static
    {
        $paths = array_unique(array_merge($this->getPathList(), $other->getPathList()));
        sort($paths);
        $kept = [];
        foreach ($paths as $p) {
            $last = end($kept);
            if ($last === false || ($p !== $last && strncmp($p, $last . '.', strlen($last) + 1) !== 0)) {
                $kept[] = $p;
            }
        }
        return static::fromPaths($kept);
    }
}
