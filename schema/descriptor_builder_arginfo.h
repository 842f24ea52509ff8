/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: 2fc523bdb328a4cce0b56897c79f48cf72015d60 */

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

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelDescriptorBuilder_describe, 0, 0, 2)
	ZEND_ARG_INFO(0, name)
	ZEND_ARG_INFO(0, fields)
	ZEND_ARG_INFO_WITH_DEFAULT_VALUE(0, options, "0")
	ZEND_ARG_INFO_WITH_DEFAULT_VALUE(0, extension_ranges, "null")
	ZEND_ARG_INFO_WITH_DEFAULT_VALUE(0, single_property_name, "null")
ZEND_END_ARG_INFO()


ZEND_METHOD(KorvelDescriptorBuilder, __construct);
ZEND_METHOD(KorvelDescriptorBuilder, addField);
ZEND_METHOD(KorvelDescriptorBuilder, addFields);
ZEND_METHOD(KorvelDescriptorBuilder, getName);
ZEND_METHOD(KorvelDescriptorBuilder, setName);
ZEND_METHOD(KorvelDescriptorBuilder, build);
ZEND_METHOD(KorvelDescriptorBuilder, addExtensionRange);
ZEND_METHOD(KorvelDescriptorBuilder, getOptions);
ZEND_METHOD(KorvelDescriptorBuilder, describe);


/* All the methods are public, and describe is also static, so it is called on the class without a
   builder object. The order of the entries has no effect on calls, but the ZEND_FE_END entry must
   stay last, as the engine reads the table up to it. */
static const zend_function_entry class_KorvelDescriptorBuilder_methods[] = {
	ZEND_ME(KorvelDescriptorBuilder, __construct, arginfo_class_KorvelDescriptorBuilder___construct, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, addField, arginfo_class_KorvelDescriptorBuilder_addField, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, addFields, arginfo_class_KorvelDescriptorBuilder_addFields, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, getName, arginfo_class_KorvelDescriptorBuilder_getName, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, setName, arginfo_class_KorvelDescriptorBuilder_setName, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, build, arginfo_class_KorvelDescriptorBuilder_build, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, addExtensionRange, arginfo_class_KorvelDescriptorBuilder_addExtensionRange, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, getOptions, arginfo_class_KorvelDescriptorBuilder_getOptions, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelDescriptorBuilder, describe, arginfo_class_KorvelDescriptorBuilder_describe, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_FE_END
};

/* Registers the class, then its constants, then its properties, as the later steps need the entry
   that the registration returns. Like other internal classes it belongs in module startup, once
   per process. */
static zend_class_entry *register_class_KorvelDescriptorBuilder(void)
{
	zend_class_entry ce, *class_entry;

	/* ce is only a local template filled with the name and the method table. The entry to use from
	   here on is the one that the next call returns. */
	INIT_CLASS_ENTRY(ce, "KorvelDescriptorBuilder", class_KorvelDescriptorBuilder_methods);
	/* NULL as the parent makes this a base class of its own, with nothing inherited. */
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	/* The FIELD_ constants are separate bits, 1, 2, 4, 8 and 16, so several fit into one int:
	   FIELD_REPEATED with FIELD_PACKED is 4 | 8 = 12. A further constant of this group needs the
	   next free power of two, 32. */
	zval const_FIELD_REQUIRED_value;
	ZVAL_LONG(&const_FIELD_REQUIRED_value, 1);
	/* Constant names are created as interned strings, which the engine shares between equal names.
	   The final 1 makes them persistent, as they must last as long as the class. */
	zend_string *const_FIELD_REQUIRED_name = zend_string_init_interned("FIELD_REQUIRED", sizeof("FIELD_REQUIRED") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_FIELD_REQUIRED_name, &const_FIELD_REQUIRED_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_FIELD_REQUIRED_name);

	zval const_FIELD_OPTIONAL_value;
	ZVAL_LONG(&const_FIELD_OPTIONAL_value, 2);
	zend_string *const_FIELD_OPTIONAL_name = zend_string_init_interned("FIELD_OPTIONAL", sizeof("FIELD_OPTIONAL") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_FIELD_OPTIONAL_name, &const_FIELD_OPTIONAL_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_FIELD_OPTIONAL_name);

	/* Repeated has the value 4, not 3, because 3 would be the bits of FIELD_REQUIRED and
	   FIELD_OPTIONAL together. */
	zval const_FIELD_REPEATED_value;
	ZVAL_LONG(&const_FIELD_REPEATED_value, 4);
	zend_string *const_FIELD_REPEATED_name = zend_string_init_interned("FIELD_REPEATED", sizeof("FIELD_REPEATED") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_FIELD_REPEATED_name, &const_FIELD_REPEATED_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_FIELD_REPEATED_name);

	zval const_FIELD_PACKED_value;
	ZVAL_LONG(&const_FIELD_PACKED_value, 8);
	zend_string *const_FIELD_PACKED_name = zend_string_init_interned("FIELD_PACKED", sizeof("FIELD_PACKED") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_FIELD_PACKED_name, &const_FIELD_PACKED_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_FIELD_PACKED_name);

	/* With the value 16 this can be added to one of the label bits without changing it:
	   FIELD_OPTIONAL with it gives 2 | 16 = 18. */
	zval const_FIELD_IMPLICIT_PRESENCE_value;
	ZVAL_LONG(&const_FIELD_IMPLICIT_PRESENCE_value, 16);
	zend_string *const_FIELD_IMPLICIT_PRESENCE_name = zend_string_init_interned("FIELD_IMPLICIT_PRESENCE", sizeof("FIELD_IMPLICIT_PRESENCE") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_FIELD_IMPLICIT_PRESENCE_name, &const_FIELD_IMPLICIT_PRESENCE_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_FIELD_IMPLICIT_PRESENCE_name);

	/* The OPTION_ constants start again at 1 and form a second set of bits. The numbers overlap
	   with the FIELD_ set, so the two must not be mixed in one value: 1 is FIELD_REQUIRED in one
	   and OPTION_UNKNOWN_FIELDS in the other. */
	zval const_OPTION_UNKNOWN_FIELDS_value;
	ZVAL_LONG(&const_OPTION_UNKNOWN_FIELDS_value, 1);
	zend_string *const_OPTION_UNKNOWN_FIELDS_name = zend_string_init_interned("OPTION_UNKNOWN_FIELDS", sizeof("OPTION_UNKNOWN_FIELDS") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_OPTION_UNKNOWN_FIELDS_name, &const_OPTION_UNKNOWN_FIELDS_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_OPTION_UNKNOWN_FIELDS_name);

	zval const_OPTION_NATIVE_VALUES_value;
	ZVAL_LONG(&const_OPTION_NATIVE_VALUES_value, 2);
	zend_string *const_OPTION_NATIVE_VALUES_name = zend_string_init_interned("OPTION_NATIVE_VALUES", sizeof("OPTION_NATIVE_VALUES") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_OPTION_NATIVE_VALUES_name, &const_OPTION_NATIVE_VALUES_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_OPTION_NATIVE_VALUES_name);

	/* Options combine like the field flags. Unknown fields, native values and this one together
	   give 1 | 2 | 4 = 7. */
	zval const_OPTION_WAKEUP_AND_SLEEP_value;
	ZVAL_LONG(&const_OPTION_WAKEUP_AND_SLEEP_value, 4);
	zend_string *const_OPTION_WAKEUP_AND_SLEEP_name = zend_string_init_interned("OPTION_WAKEUP_AND_SLEEP", sizeof("OPTION_WAKEUP_AND_SLEEP") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_OPTION_WAKEUP_AND_SLEEP_name, &const_OPTION_WAKEUP_AND_SLEEP_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_OPTION_WAKEUP_AND_SLEEP_name);

	/* The highest option bit so far; a new option would take 16. */
	zval const_OPTION_SINGLE_PROPERTY_value;
	ZVAL_LONG(&const_OPTION_SINGLE_PROPERTY_value, 8);
	zend_string *const_OPTION_SINGLE_PROPERTY_name = zend_string_init_interned("OPTION_SINGLE_PROPERTY", sizeof("OPTION_SINGLE_PROPERTY") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_OPTION_SINGLE_PROPERTY_name, &const_OPTION_SINGLE_PROPERTY_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_OPTION_SINGLE_PROPERTY_name);

	/* The four properties are public and start as null, so PHP code can read and write them
	   directly, without the methods. Code that uses them has to expect null until something is
	   assigned. */
	zval property_name_default_value;
	ZVAL_NULL(&property_name_default_value);
	/* Unlike the constant names, this is an ordinary persistent string, not an interned one, so
	   the release after the declaration drops a real reference. */
	zend_string *property_name_name = zend_string_init("name", sizeof("name") - 1, 1);
	zend_declare_property_ex(class_entry, property_name_name, &property_name_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_name_name);

	zval property_fields_default_value;
	ZVAL_NULL(&property_fields_default_value);
	zend_string *property_fields_name = zend_string_init("fields", sizeof("fields") - 1, 1);
	zend_declare_property_ex(class_entry, property_fields_name, &property_fields_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_fields_name);

	/* Starts as null although the argument info of describe gives 0 as the default of its options
	   parameter, so a test for "no options" on this property has to cover null as well. */
	zval property_options_default_value;
	ZVAL_NULL(&property_options_default_value);
	zend_string *property_options_name = zend_string_init("options", sizeof("options") - 1, 1);
	zend_declare_property_ex(class_entry, property_options_name, &property_options_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_options_name);

	/* Null, not an empty array, is the initial state, so code that loops over the ranges must test
	   for it first. */
	zval property_extension_ranges_default_value;
	ZVAL_NULL(&property_extension_ranges_default_value);
	zend_string *property_extension_ranges_name = zend_string_init("extension_ranges", sizeof("extension_ranges") - 1, 1);
	zend_declare_property_ex(class_entry, property_extension_ranges_name, &property_extension_ranges_default_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(property_extension_ranges_name);

	/* The constants and properties are complete at this point, so the caller can use the entry at
	   once. */
	return class_entry;
}
