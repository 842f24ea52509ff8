/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: 0488899fe44d95a8fbe62cc390e1b8d136f10a0e */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelDescriptorBuilder___construct, 0, 0, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelDescriptorBuilder_addField, 0, 0, 2)
	ZEND_ARG_INFO(0, index)
	ZEND_ARG_INFO(0, field)
	ZEND_ARG_INFO_WITH_DEFAULT_VALUE(0, force_add, "false")
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelDescriptorBuilder_addFields, 0, 0, 1)
	ZEND_ARG_INFO(0, fields)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelDescriptorBuilder_getName arginfo_class_KorvelDescriptorBuilder___construct

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelDescriptorBuilder_setName, 0, 0, 1)
	ZEND_ARG_INFO(0, name)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelDescriptorBuilder_build arginfo_class_KorvelDescriptorBuilder___construct

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelDescriptorBuilder_addExtensionRange, 0, 0, 2)
	ZEND_ARG_INFO(0, begin)
	ZEND_ARG_INFO(0, end)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelDescriptorBuilder_getOptions arginfo_class_KorvelDescriptorBuilder___construct


ZEND_METHOD(KorvelDescriptorBuilder, __construct);
ZEND_METHOD(KorvelDescriptorBuilder, addField);
ZEND_METHOD(KorvelDescriptorBuilder, addFields);
ZEND_METHOD(KorvelDescriptorBuilder, getName);
ZEND_METHOD(KorvelDescriptorBuilder, setName);
ZEND_METHOD(KorvelDescriptorBuilder, build);
ZEND_METHOD(KorvelDescriptorBuilder, addExtensionRange);
ZEND_METHOD(KorvelDescriptorBuilder, getOptions);


static const zend_function_entry class_KorvelDescriptorBuilder_methods[] = {
	ZEND_ME(KorvelDescriptorBuilder, __construct, arginfo_class_KorvelDescriptorBuilder___construct, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, addField, arginfo_class_KorvelDescriptorBuilder_addField, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, addFields, arginfo_class_KorvelDescriptorBuilder_addFields, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, getName, arginfo_class_KorvelDescriptorBuilder_getName, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, setName, arginfo_class_KorvelDescriptorBuilder_setName, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, build, arginfo_class_KorvelDescriptorBuilder_build, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, addExtensionRange, arginfo_class_KorvelDescriptorBuilder_addExtensionRange, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, getOptions, arginfo_class_KorvelDescriptorBuilder_getOptions, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};

static zend_class_entry *register_class_KorvelDescriptorBuilder(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelDescriptorBuilder", class_KorvelDescriptorBuilder_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	zval property_name_default_value;
	ZVAL_NULL(&property_name_default_value);
	zend_string *property_name_name = zend_string_init("name", sizeof("name") - 1, 1);
	zend_declare_property_ex(class_entry, property_name_name, &property_name_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_name_name);

	zval property_fields_default_value;
	ZVAL_NULL(&property_fields_default_value);
	zend_string *property_fields_name = zend_string_init("fields", sizeof("fields") - 1, 1);
	zend_declare_property_ex(class_entry, property_fields_name, &property_fields_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_fields_name);

	zval property_options_default_value;
	ZVAL_NULL(&property_options_default_value);
	zend_string *property_options_name = zend_string_init("options", sizeof("options") - 1, 1);
	zend_declare_property_ex(class_entry, property_options_name, &property_options_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_options_name);

	zval property_extension_ranges_default_value;
	ZVAL_NULL(&property_extension_ranges_default_value);
	zend_string *property_extension_ranges_name = zend_string_init("extension_ranges", sizeof("extension_ranges") - 1, 1);
	zend_declare_property_ex(class_entry, property_extension_ranges_name, &property_extension_ranges_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_extension_ranges_name);

	return class_entry;
}
