// Engine headers for C++ translation units, plus the few compatibility shims korvel needs across PHP 8.x.
#ifndef KORVEL_COMMON_ENGINE_H
#define KORVEL_COMMON_ENGINE_H

extern "C" {
#ifdef HAVE_CONFIG_H
#include "config.h"
#endif
#include "php.h"
#include "php_ini.h"
#include "ext/standard/info.h"
#include "ext/standard/php_string.h"
#include "ext/standard/php_var.h"
#include "ext/spl/spl_exceptions.h"
#include "zend_exceptions.h"
#include "zend_interfaces.h"
#include "zend_smart_str.h"
}

#if PHP_VERSION_ID < 80100
#error "korvel needs PHP 8.1 or later"
#endif

#ifndef ZEND_HASH_ELEMENT
// PHP 8.1 keeps packed arrays in buckets too.
#define ZEND_HASH_ELEMENT(ht, idx) (&(ht)->arData[idx].val)
#endif

#endif
