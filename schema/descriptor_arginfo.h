/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: fe4eeecd5a2172fa1e1570308c3d11217fce3077 */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelDescriptor___construct, 0, 0, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelDescriptor_getName arginfo_class_KorvelDescriptor___construct

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelDescriptor_getField, 0, 0, 1)
	ZEND_ARG_INFO(0, tag)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelDescriptor_getFields arginfo_class_KorvelDescriptor___construct

#define arginfo_class_KorvelDescriptor_dump arginfo_class_KorvelDescriptor___construct


ZEND_METHOD(KorvelDescriptor, __construct);
ZEND_METHOD(KorvelDescriptor, getName);
ZEND_METHOD(KorvelDescriptor, getField);
ZEND_METHOD(KorvelDescriptor, getFields);
ZEND_METHOD(KorvelDescriptor, dump);


/* Pairs each method with its argument info and visibility; ZEND_FE_END marks the end of the table
   for the engine. The private constructor keeps scripts from creating a KorvelDescriptor with new. */
static const zend_function_entry class_KorvelDescriptor_methods[] = {
	ZEND_ME(KorvelDescriptor, __construct, arginfo_class_KorvelDescriptor___construct, ZEND_ACC_PRIVATE)
	ZEND_ME(KorvelDescriptor, getName, arginfo_class_KorvelDescriptor_getName, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptor, getField, arginfo_class_KorvelDescriptor_getField, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptor, getFields, arginfo_class_KorvelDescriptor_getFields, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptor, dump, arginfo_class_KorvelDescriptor_dump, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};

/* Meant to run once at module startup, since internal classes are registered for the life of the
   process. The caller gets the entry to keep for later use. */
static zend_class_entry *register_class_KorvelDescriptor(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelDescriptor", class_KorvelDescriptor_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	zval property_fields_default_value;
	ZVAL_NULL(&property_fields_default_value);
	/* The last argument asks for persistent memory, because the class and its property names
	   outlive a single request. sizeof counts the closing NUL, hence the - 1. */
	zend_string *property_fields_name = zend_string_init("fields", sizeof("fields") - 1, 1);
	zend_declare_property_ex(class_entry, property_fields_name, &property_fields_default_value, ZEND_ACC_PROTECTED, NULL);
	/* Gives up this function's own reference to the name after the declaration. */
	zend_string_release(property_fields_name);

	return class_entry;
}
