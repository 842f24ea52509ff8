/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: af5b6b1e0fd8f9de69d5fb6ca865d5b510e1efab */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelJson___construct, 0, 0, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelJson_registerType, 0, 2, IS_VOID, 0)
	ZEND_ARG_TYPE_INFO(0, fullName, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO(0, class, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelJson_typeClass, 0, 1, IS_STRING, 1)
	ZEND_ARG_TYPE_INFO(0, fullName, IS_STRING, 0)
ZEND_END_ARG_INFO()


ZEND_METHOD(KorvelJson, __construct);
/* These declarations let the method table below take the addresses of functions that are defined
   elsewhere. */
ZEND_METHOD(KorvelJson, registerType);
ZEND_METHOD(KorvelJson, typeClass);


/* The exception class adds no methods of its own. The lone end marker keeps the table valid, and
   everything callable comes from the parent. */
static const zend_function_entry class_KorvelJsonException_methods[] = {
	ZEND_FE_END
};


/* The engine reads entries until ZEND_FE_END, so a new method must go before it. The private
   constructor keeps scripts from creating instances, and the other two methods are static. */
static const zend_function_entry class_KorvelJson_methods[] = {
	ZEND_ME(KorvelJson, __construct, arginfo_class_KorvelJson___construct, ZEND_ACC_PRIVATE)
	ZEND_ME(KorvelJson, registerType, arginfo_class_KorvelJson_registerType, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelJson, typeClass, arginfo_class_KorvelJson_typeClass, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_FE_END
};

/* The parent must be registered already, because inheritance is carried out during this call. */
static zend_class_entry *register_class_KorvelJsonException(zend_class_entry *class_entry_KorvelInvalidProtocolBufferException)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelJsonException", class_KorvelJsonException_methods);
	/* ce is only a template on the stack. The engine copies it, and the returned pointer is the
	   one to keep. */
	class_entry = zend_register_internal_class_ex(&ce, class_entry_KorvelInvalidProtocolBufferException);

	return class_entry;
}

static zend_class_entry *register_class_KorvelJson(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelJson", class_KorvelJson_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);
	class_entry->ce_flags |= ZEND_ACC_FINAL;

	zval const_PRESERVE_PROTO_FIELD_NAMES_value;
	/* The options are separate bits, so 1 | 4 = 5 asks for two of them at once. Each number must
	   stay equal to its KORVEL_JSON_ constant in json/json.h. */
	ZVAL_LONG(&const_PRESERVE_PROTO_FIELD_NAMES_value, 1);
	/* The last argument asks for persistent memory, since the class outlives a request. The - 1
	   drops the literal's terminating NUL. */
	zend_string *const_PRESERVE_PROTO_FIELD_NAMES_name = zend_string_init_interned("PRESERVE_PROTO_FIELD_NAMES", sizeof("PRESERVE_PROTO_FIELD_NAMES") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_PRESERVE_PROTO_FIELD_NAMES_name, &const_PRESERVE_PROTO_FIELD_NAMES_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_PRESERVE_PROTO_FIELD_NAMES_name);

	zval const_ENUMS_AS_INTS_value;
	ZVAL_LONG(&const_ENUMS_AS_INTS_value, 2);
	zend_string *const_ENUMS_AS_INTS_name = zend_string_init_interned("ENUMS_AS_INTS", sizeof("ENUMS_AS_INTS") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_ENUMS_AS_INTS_name, &const_ENUMS_AS_INTS_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_ENUMS_AS_INTS_name);

	zval const_PRINT_DEFAULTS_value;
	ZVAL_LONG(&const_PRINT_DEFAULTS_value, 4);
	zend_string *const_PRINT_DEFAULTS_name = zend_string_init_interned("PRINT_DEFAULTS", sizeof("PRINT_DEFAULTS") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_PRINT_DEFAULTS_name, &const_PRINT_DEFAULTS_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_PRINT_DEFAULTS_name);

	return class_entry;
}
