<?php
// Helper methods of Google\Protobuf\Timestamp (mixed into the generated class).

namespace Korvel\WellKnown;

trait TimestampMethods
{
    /** Sets seconds and nanos from a date and time (microseconds are the finest it carries). */
    public function fromDateTime(\DateTimeInterface $datetime): void
    {
        $this->set('seconds', $datetime->getTimestamp());
        $this->set('nanos', (int) $datetime->format('u') * 1000);
    }

    /** The moment as a DateTime in UTC (nanoseconds cut to microseconds). */
    public function toDateTime(): \DateTime
    {
        $seconds = (int) $this->get('seconds');
        $micros = intdiv((int) $this->get('nanos'), 1000);
        $datetime = \DateTime::createFromFormat('U.u', sprintf('%d.%06d', $seconds, $micros), new \DateTimeZone('UTC'));
        if ($datetime === false) {
            throw new \UnexpectedValueException("Timestamp $seconds s has no DateTime form");
        }
        return $datetime;
    }
}
