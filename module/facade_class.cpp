// PLACEHOLDER: to be written.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "module/entry.h"
ZEND_METHOD(Korvel, decode);
ZEND_METHOD(Korvel, encode);

ZEND_METHOD(Korvel, decode) {}
ZEND_METHOD(Korvel, encode) {}
