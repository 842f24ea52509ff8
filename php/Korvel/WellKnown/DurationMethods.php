<?php
// Helper methods of Google\Protobuf\Duration (mixed into the generated class).

namespace Korvel\WellKnown;

trait DurationMethods
{
    /** A Duration of the given seconds (fractions become nanos, with the sign of the seconds). */
    public static function fromSeconds(int|float $seconds): static
    {
        $duration = new static();
        $whole = (int) $seconds;
        $duration->set('seconds', $whole);
        $duration->set('nanos', (int) round(($seconds - $whole) * 1e9));
        return $duration;
    }

    /** The length in seconds. */
    public function toSeconds(): float
    {
        return (int) $this->get('seconds') + (int) $this->get('nanos') / 1e9;
    }

    /** A Duration of a DateInterval's length (its days, hours, minutes, seconds and microseconds). */
    public static function fromDateInterval(\DateInterval $interval): static
    {
        $days = $interval->days !== false ? $interval->days : $interval->d;
        $seconds = (($days * 24 + $interval->h) * 60 + $interval->i) * 60 + $interval->s;
        $sign = $interval->invert ? -1 : 1;
        $duration = new static();
        $duration->set('seconds', $sign * $seconds);
        $duration->set('nanos', $sign * (int) round($interval->f * 1e6) * 1000);
        return $duration;
    }

    /** The length as a DateInterval (nanoseconds cut to microseconds). */
    public function toDateInterval(): \DateInterval
    {
        $seconds = (int) $this->get('seconds');
        $nanos = (int) $this->get('nanos');
        $negative = $seconds < 0 || $nanos < 0;
        $interval = new \DateInterval('PT' . abs($seconds) . 'S');
        $interval->f = abs($nanos) / 1e9;
        $interval->invert = $negative ? 1 : 0;
        return $interval;
    }
}
