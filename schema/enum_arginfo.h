/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: 9371a4a2f047f332833bc752260345dc26b42e4b */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelEnum___construct, 0, 0, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelEnum_isValid, 0, 0, 1)
	ZEND_ARG_INFO(0, value)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelEnum_getName arginfo_class_KorvelEnum_isValid

#define arginfo_class_KorvelEnumDescriptor___construct arginfo_class_KorvelEnum___construct

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelEnumValueDescriptor___construct, 0, 0, 1)
	ZEND_ARG_INFO(0, params)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelEnumDescriptorBuilder___construct arginfo_class_KorvelEnum___construct

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelEnumDescriptorBuilder_addValue, 0, 0, 1)
	ZEND_ARG_INFO(0, value)
	ZEND_ARG_INFO_WITH_DEFAULT_VALUE(0, force_add, "false")
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelEnumDescriptorBuilder_build arginfo_class_KorvelEnum___construct


ZEND_METHOD(KorvelEnum, __construct);
/* The method tables below take the addresses of these functions, so they need prototypes here; the
   bodies are in schema/enum_class.cpp. */
ZEND_METHOD(KorvelEnum, isValid);
ZEND_METHOD(KorvelEnum, getName);
ZEND_METHOD(KorvelEnumDescriptor, __construct);
ZEND_METHOD(KorvelEnumValueDescriptor, __construct);
ZEND_METHOD(KorvelEnumDescriptorBuilder, __construct);
ZEND_METHOD(KorvelEnumDescriptorBuilder, addValue);
ZEND_METHOD(KorvelEnumDescriptorBuilder, build);


/* isValid and getName are static and work on the class they are called on, so no enum object is
   needed. The closing ZEND_FE_END is what stops the engine's walk through the table. */
static const zend_function_entry class_KorvelEnum_methods[] = {
	ZEND_ME(KorvelEnum, __construct, arginfo_class_KorvelEnum___construct, ZEND_ACC_PRIVATE)
	ZEND_ME(KorvelEnum, isValid, arginfo_class_KorvelEnum_isValid, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelEnum, getName, arginfo_class_KorvelEnum_getName, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_FE_END
};


/* The private constructor keeps scripts from using `new`; KorvelEnumDescriptorBuilder::build()
   creates the instances from C++ without calling it. */
static const zend_function_entry class_KorvelEnumDescriptor_methods[] = {
	ZEND_ME(KorvelEnumDescriptor, __construct, arginfo_class_KorvelEnumDescriptor___construct, ZEND_ACC_PRIVATE)
	ZEND_FE_END
};


static const zend_function_entry class_KorvelEnumValueDescriptor_methods[] = {
	ZEND_ME(KorvelEnumValueDescriptor, __construct, arginfo_class_KorvelEnumValueDescriptor___construct, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};


/* addValue shares no argument info with the others because its second argument is optional and
   defaults to false. */
static const zend_function_entry class_KorvelEnumDescriptorBuilder_methods[] = {
	ZEND_ME(KorvelEnumDescriptorBuilder, __construct, arginfo_class_KorvelEnumDescriptorBuilder___construct, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelEnumDescriptorBuilder, addValue, arginfo_class_KorvelEnumDescriptorBuilder_addValue, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelEnumDescriptorBuilder, build, arginfo_class_KorvelEnumDescriptorBuilder_build, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};

/* The interface entry passed in must already be registered. Implementing it brings its methods
   into the class's function table, and getEnumDescriptor, which is absent from the method table
   above, is looked up there later. */
static zend_class_entry *register_class_KorvelEnum(zend_class_entry *class_entry_KorvelEnumDescribable)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelEnum", class_KorvelEnum_methods);
	/* ce is only a template on the stack. The engine registers a copy of its own, so later changes
	   must go through the returned class_entry. */
	class_entry = zend_register_internal_class_ex(&ce, NULL);
	class_entry->ce_flags |= ZEND_ACC_ABSTRACT;
	zend_class_implements(class_entry, 1, class_entry_KorvelEnumDescribable);

	return class_entry;
}

/* No property is declared for this class; build() stores the `values` array on each instance it
   makes. */
static zend_class_entry *register_class_KorvelEnumDescriptor(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelEnumDescriptor", class_KorvelEnumDescriptor_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	return class_entry;
}

static zend_class_entry *register_class_KorvelEnumValueDescriptor(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelEnumValueDescriptor", class_KorvelEnumValueDescriptor_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	zval property_name_default_value;
	ZVAL_EMPTY_STRING(&property_name_default_value);
	/* The last argument asks for persistent memory, because an internal class outlives a single
	   request. sizeof counts the closing NUL, so 5 - 1 gives the length 4 for "name". */
	zend_string *property_name_name = zend_string_init("name", sizeof("name") - 1, 1);
	zend_declare_property_ex(class_entry, property_name_name, &property_name_default_value, ZEND_ACC_PROTECTED, NULL);
	/* The declaration keeps its own reference to the name, so the local one is dropped here. */
	zend_string_release(property_name_name);

	zval property_value_default_value;
	/* The number defaults to 0 until the constructor stores the given one. */
	ZVAL_LONG(&property_value_default_value, 0);
	zend_string *property_value_name = zend_string_init("value", sizeof("value") - 1, 1);
	zend_declare_property_ex(class_entry, property_value_name, &property_value_default_value, ZEND_ACC_PROTECTED, NULL);
	zend_string_release(property_value_name);

	return class_entry;
}

static zend_class_entry *register_class_KorvelEnumDescriptorBuilder(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelEnumDescriptorBuilder", class_KorvelEnumDescriptorBuilder_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	zval property_values_default_value;
	/* The property stays null until the builder's constructor puts an array there. A subclass that
	   skips the parent constructor therefore has a builder whose addValue() stores nothing. */
	ZVAL_NULL(&property_values_default_value);
	zend_string *property_values_name = zend_string_init("values", sizeof("values") - 1, 1);
	zend_declare_property_ex(class_entry, property_values_name, &property_values_default_value, ZEND_ACC_PROTECTED, NULL);
	zend_string_release(property_values_name);

	return class_entry;
}
