// PLACEHOLDER: to be written.
#include "message/message.h"
#include "message/message_arginfo.h"
ZEND_METHOD(KorvelMessage, serializeToString) {}
ZEND_METHOD(KorvelMessage, parseFromString) {}
ZEND_METHOD(KorvelMessage, mergeFrom) {}
ZEND_METHOD(KorvelMessage, discardUnknownFields) {}
ZEND_METHOD(KorvelMessage, getUnknownFieldSet) {}
ZEND_METHOD(KorvelMessage, containerOf) {}
ZEND_METHOD(KorvelMessage, jsonSerialize) {}
ZEND_METHOD(KorvelMessage, toArray) {}
ZEND_METHOD(KorvelMessage, current) {}
ZEND_METHOD(KorvelMessage, key) {}
ZEND_METHOD(KorvelMessage, next) {}
ZEND_METHOD(KorvelMessage, rewind) {}
ZEND_METHOD(KorvelMessage, valid) {}
