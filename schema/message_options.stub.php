<?php

/** @generate-class-entries */

/** Options of a message type, held by its descriptor builder. */
class KorvelMessageOptions
{
    /** @var array|null */
    public $extensions = null;

    /**
     * @param string $name
     * @return KorvelPHPMessageOptions
     */
    public function getExtension($name) {}
}

/** The PHP-specific options of a message type. */
class KorvelPHPMessageOptions
{
    /** @var bool */
    public $use_single_property = false;
    /** @var string */
    public $single_property_name = "_properties";
    /** @var bool */
    public $process_unknown_fields = false;
    /** @var bool */
    public $use_wakeup_and_sleep = false;
    /** @var bool */
    public $native_values = false;

    /**
     * @param mixed $use
     * @return void
     */
    public function setUseSingleProperty($use) {}

    /**
     * @param mixed $name
     * @return void
     */
    public function setUseWakeupAndSleep($name) {}

    /**
     * @param string $name
     * @return void
     */
    public function setSinglePropertyName($name) {}

    /**
     * @param mixed $use
     * @return void
     */
    public function setProcessUnknownFields($use) {}

    /**
     * @param mixed $use
     * @return void
     */
    public function setNativeValues($use) {}
}
