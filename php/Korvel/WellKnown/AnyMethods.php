<?php
// Helper methods of Google\Protobuf\Any (mixed into the generated class). The message class of a type URL
// is the one KorvelJson::registerType() named for its full name (pack() registers the class it packs),
// else the class protobuf's PHP naming gives that name.

namespace Korvel\WellKnown;

trait AnyMethods
{
    /** Stores the message and its type URL ("type.googleapis.com/" + full name). */
    public function pack(\KorvelMessage $message): void
    {
        $name = $message::getDescriptor()->getName();
        \KorvelJson::registerType($name, get_class($message));
        $this->set('type_url', 'type.googleapis.com/' . $name);
        $this->set('value', (string) $message->serializeToString());
    }

    /** The packed message, decoded into its class. */
    public function unpack(): \KorvelMessage
    {
        $name = $this->typeName();
        $class = \KorvelJson::typeClass($name);
        if ($class === null) {
            throw new \UnexpectedValueException(
                "the message type \"$name\" of this Any is not known: register its class with KorvelJson::registerType()");
        }
        $bytes = (string) $this->get('value');
        return $bytes === '' ? new $class() : \Korvel::decode($class, $bytes);
    }

    /** True when the Any holds a message of $class. */
    public function is(string $class): bool
    {
        return is_subclass_of($class, \KorvelMessage::class) && $this->typeName() === $class::getDescriptor()->getName();
    }

    /** The full message name of the type URL (what follows its last "/"). */
    public function typeName(): string
    {
        $url = (string) $this->get('type_url');
        $slash = strrpos($url, '/');
        return $slash === false ? $url : substr($url, $slash + 1);
    }
}
