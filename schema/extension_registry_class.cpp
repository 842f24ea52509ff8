// PLACEHOLDER: to be written.
#include "module/module.h"
#include "common/common.h"
#include "schema/schema.h"
#include "schema/extension_registry_arginfo.h"
zend_class_entry *php_korvel_extension_registry_class_entry;

ZEND_METHOD(KorvelExtensionRegistry, __construct) {}
ZEND_METHOD(KorvelExtensionRegistry, getInstance) {}
ZEND_METHOD(KorvelExtensionRegistry, add) {}
void php_korvel_extension_registry_class_init()
{
    php_korvel_extension_registry_class_entry = register_class_KorvelExtensionRegistry();
    php_korvel_register_alias("Korvel\\ExtensionRegistry", php_korvel_extension_registry_class_entry);
}
zend_object *php_korvel_extension_registry_get_instance() { return nullptr; }
HashTable *php_korvel_extension_registry_get_registry(zend_object *, zend_string *) { return nullptr; }
zend_object *php_korvel_extension_registry_get_descriptor_by_name(HashTable *, const char *, size_t) { return nullptr; }
