// PLACEHOLDER: to be written.
#include "message/message.h"
#include "message/message_arginfo.h"
ZEND_METHOD(KorvelMessage, has) {}
ZEND_METHOD(KorvelMessage, get) {}
ZEND_METHOD(KorvelMessage, mutable) {}
ZEND_METHOD(KorvelMessage, set) {}
ZEND_METHOD(KorvelMessage, append) {}
ZEND_METHOD(KorvelMessage, __call) {}
ZEND_METHOD(KorvelMessage, hasExtension) {}
ZEND_METHOD(KorvelMessage, getExtension) {}
ZEND_METHOD(KorvelMessage, setExtension) {}
ZEND_METHOD(KorvelMessage, clearExtension) {}
