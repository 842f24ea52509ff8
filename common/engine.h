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

// The engine's value macros (ZVAL_STR, ZVAL_OBJ, ...) declare a local named __z, and so does
// ZEND_HASH_FOREACH: expanded inside a loop they shadow it, harmlessly. These brackets silence -Wshadow
// around such an expansion only, so that the warning still catches our own names everywhere else.
#define KORVEL_ENGINE_SHADOW_BEGIN _Pragma("GCC diagnostic push") _Pragma("GCC diagnostic ignored \"-Wshadow\"")
#define KORVEL_ENGINE_SHADOW_END _Pragma("GCC diagnostic pop")

#ifndef ZEND_HASH_ELEMENT
// PHP 8.1 keeps packed arrays in buckets too.
#define ZEND_HASH_ELEMENT(ht, idx) (&(ht)->arData[idx].val)
#endif

#endif
