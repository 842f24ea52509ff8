/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: 496d3c7b30b3106d453bd39bafc9949451d11b0f */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessageOptions_getExtension, 0, 0, 1)
	ZEND_ARG_INFO(0, name)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelPHPMessageOptions_setUseSingleProperty, 0, 0, 1)
	ZEND_ARG_INFO(0, use)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelPHPMessageOptions_setUseWakeupAndSleep arginfo_class_KorvelMessageOptions_getExtension

#define arginfo_class_KorvelPHPMessageOptions_setSinglePropertyName arginfo_class_KorvelMessageOptions_getExtension

#define arginfo_class_KorvelPHPMessageOptions_setProcessUnknownFields arginfo_class_KorvelPHPMessageOptions_setUseSingleProperty

#define arginfo_class_KorvelPHPMessageOptions_setNativeValues arginfo_class_KorvelPHPMessageOptions_setUseSingleProperty


ZEND_METHOD(KorvelMessageOptions, getExtension);
/* The bodies of these functions are in message_options_class.cpp. The tables below take their
   addresses, so a method added to a table needs a declaration here and a body there. */
ZEND_METHOD(KorvelPHPMessageOptions, setUseSingleProperty);
ZEND_METHOD(KorvelPHPMessageOptions, setUseWakeupAndSleep);
ZEND_METHOD(KorvelPHPMessageOptions, setSinglePropertyName);
ZEND_METHOD(KorvelPHPMessageOptions, setProcessUnknownFields);
ZEND_METHOD(KorvelPHPMessageOptions, setNativeValues);


/* Registration walks the table until it meets ZEND_FE_END, so that terminator has to stay last;
   without it the walk would run past the array. */
static const zend_function_entry class_KorvelMessageOptions_methods[] = {
	ZEND_ME(KorvelMessageOptions, getExtension, arginfo_class_KorvelMessageOptions_getExtension, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};


/* Every setter takes one required, untyped argument by value. setUseWakeupAndSleep and
   setSinglePropertyName borrow getExtension's argument info through the defines above, so
   reflection and named arguments see `name` there, while the other three setters take `use`. */
static const zend_function_entry class_KorvelPHPMessageOptions_methods[] = {
	ZEND_ME(KorvelPHPMessageOptions, setUseSingleProperty, arginfo_class_KorvelPHPMessageOptions_setUseSingleProperty, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelPHPMessageOptions, setUseWakeupAndSleep, arginfo_class_KorvelPHPMessageOptions_setUseWakeupAndSleep, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelPHPMessageOptions, setSinglePropertyName, arginfo_class_KorvelPHPMessageOptions_setSinglePropertyName, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelPHPMessageOptions, setProcessUnknownFields, arginfo_class_KorvelPHPMessageOptions_setProcessUnknownFields, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelPHPMessageOptions, setNativeValues, arginfo_class_KorvelPHPMessageOptions_setNativeValues, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};

static zend_class_entry *register_class_KorvelMessageOptions(void)
{
	/* ce is only a template on the stack: registration copies it, and class_entry points to the
	   lasting copy, the one to declare properties on and to return. */
	zend_class_entry ce, *class_entry;

	/* The macro measures the name with sizeof, so it has to be a string literal; a char pointer
	   would give a wrong length. */
	INIT_CLASS_ENTRY(ce, "KorvelMessageOptions", class_KorvelMessageOptions_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	/* As the first declared property this gets slot 0, the number that extensions_slot holds in
	   message_options_class.cpp; a property declared before it would shift it and send those slot
	   accesses elsewhere. The default is null because an internal class cannot have a refcounted
	   array as a default. */
	zval property_extensions_default_value;
	ZVAL_NULL(&property_extensions_default_value);
	/* The last argument asks for persistent memory, since the class outlives a request. sizeof
	   counts the closing NUL, so 11 - 1 gives the length 10. */
	zend_string *property_extensions_name = zend_string_init("extensions", sizeof("extensions") - 1, 1);
	zend_declare_property_ex(class_entry, property_extensions_name, &property_extensions_default_value, ZEND_ACC_PUBLIC, NULL);
	/* Gives up this function's own reference; the class keeps the name. */
	zend_string_release(property_extensions_name);

	return class_entry;
}

/* The setters reach these properties by name through find_plain, so the names here must match the
   literals in message_options_class.cpp. On a mismatch the setter would change nothing and report
   no error. */
static zend_class_entry *register_class_KorvelPHPMessageOptions(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelPHPMessageOptions", class_KorvelPHPMessageOptions_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	zval property_use_single_property_default_value;
	ZVAL_FALSE(&property_use_single_property_default_value);
	zend_string *property_use_single_property_name = zend_string_init("use_single_property", sizeof("use_single_property") - 1, 1);
	/* The property is declared without a type, which lets set_existing assign to it with no
	   property info to check against. */
	zend_declare_property_ex(class_entry, property_use_single_property_name, &property_use_single_property_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_use_single_property_name);

	zval property_single_property_name_default_value;
	/* Unlike the name strings, this one is not released below: the reference passes to the class's
	   default value. strlen gives 11 here, the same as sizeof - 1. */
	zend_string *property_single_property_name_default_value_str = zend_string_init("_properties", strlen("_properties"), 1);
	ZVAL_STR(&property_single_property_name_default_value, property_single_property_name_default_value_str);
	zend_string *property_single_property_name_name = zend_string_init("single_property_name", sizeof("single_property_name") - 1, 1);
	zend_declare_property_ex(class_entry, property_single_property_name_name, &property_single_property_name_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_single_property_name_name);

	zval property_process_unknown_fields_default_value;
	ZVAL_FALSE(&property_process_unknown_fields_default_value);
	zend_string *property_process_unknown_fields_name = zend_string_init("process_unknown_fields", sizeof("process_unknown_fields") - 1, 1);
	zend_declare_property_ex(class_entry, property_process_unknown_fields_name, &property_process_unknown_fields_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_process_unknown_fields_name);

	/* Slots follow the order of declaration, so this fourth property is slot 3 counting from 0;
	   var_dump() and foreach list the properties in the same order. */
	zval property_use_wakeup_and_sleep_default_value;
	ZVAL_FALSE(&property_use_wakeup_and_sleep_default_value);
	zend_string *property_use_wakeup_and_sleep_name = zend_string_init("use_wakeup_and_sleep", sizeof("use_wakeup_and_sleep") - 1, 1);
	zend_declare_property_ex(class_entry, property_use_wakeup_and_sleep_name, &property_use_wakeup_and_sleep_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_use_wakeup_and_sleep_name);

	zval property_native_values_default_value;
	ZVAL_FALSE(&property_native_values_default_value);
	zend_string *property_native_values_name = zend_string_init("native_values", sizeof("native_values") - 1, 1);
	zend_declare_property_ex(class_entry, property_native_values_name, &property_native_values_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_native_values_name);

	return class_entry;
}
