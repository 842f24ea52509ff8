/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: f86c3edcabb7ba323b38cd4b0b45d8ea736955f2 */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelUnknownFieldSet_count, 0, 0, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelUnknownFieldSet_getField, 0, 0, 1)
	ZEND_ARG_INFO(0, index)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelUnknownFieldSet_addField, 0, 0, 1)
	ZEND_ARG_INFO(0, unknown_field)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_TENTATIVE_RETURN_TYPE_INFO_EX(arginfo_class_KorvelUnknownFieldSet_current, 0, 0, IS_MIXED, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelUnknownFieldSet_key arginfo_class_KorvelUnknownFieldSet_current

ZEND_BEGIN_ARG_WITH_TENTATIVE_RETURN_TYPE_INFO_EX(arginfo_class_KorvelUnknownFieldSet_next, 0, 0, IS_VOID, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelUnknownFieldSet_rewind arginfo_class_KorvelUnknownFieldSet_next

ZEND_BEGIN_ARG_WITH_TENTATIVE_RETURN_TYPE_INFO_EX(arginfo_class_KorvelUnknownFieldSet_valid, 0, 0, _IS_BOOL, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelUnknownFieldSet___serialize, 0, 0, IS_ARRAY, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelUnknownFieldSet___unserialize, 0, 1, IS_VOID, 0)
	ZEND_ARG_TYPE_INFO(0, data, IS_ARRAY, 0)
ZEND_END_ARG_INFO()


ZEND_METHOD(KorvelUnknownFieldSet, count);
/* The argument is named `index`, but the handler compares it with field numbers: getField(5) looks
   for field 5, not for the sixth entry. */
ZEND_METHOD(KorvelUnknownFieldSet, getField);
ZEND_METHOD(KorvelUnknownFieldSet, addField);
/* This method and key, next, rewind and valid are what the Iterator interface demands, so removing
   one would break the class's registration. */
ZEND_METHOD(KorvelUnknownFieldSet, current);
ZEND_METHOD(KorvelUnknownFieldSet, key);
ZEND_METHOD(KorvelUnknownFieldSet, next);
ZEND_METHOD(KorvelUnknownFieldSet, rewind);
ZEND_METHOD(KorvelUnknownFieldSet, valid);
ZEND_METHOD(KorvelUnknownFieldSet, __serialize);
ZEND_METHOD(KorvelUnknownFieldSet, __unserialize);


/* ZEND_FE_END closes the table, and the engine reads no further. Names here must agree with the
   handlers declared above. */
static const zend_function_entry class_KorvelUnknownFieldSet_methods[] = {
	ZEND_ME(KorvelUnknownFieldSet, count, arginfo_class_KorvelUnknownFieldSet_count, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownFieldSet, getField, arginfo_class_KorvelUnknownFieldSet_getField, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownFieldSet, addField, arginfo_class_KorvelUnknownFieldSet_addField, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownFieldSet, current, arginfo_class_KorvelUnknownFieldSet_current, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownFieldSet, key, arginfo_class_KorvelUnknownFieldSet_key, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownFieldSet, next, arginfo_class_KorvelUnknownFieldSet_next, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownFieldSet, rewind, arginfo_class_KorvelUnknownFieldSet_rewind, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownFieldSet, valid, arginfo_class_KorvelUnknownFieldSet_valid, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownFieldSet, __serialize, arginfo_class_KorvelUnknownFieldSet___serialize, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownFieldSet, __unserialize, arginfo_class_KorvelUnknownFieldSet___unserialize, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};

/* Takes the Iterator entry as a parameter, so that interface must already be registered. The
   creation hook and handlers are added by the caller. */
static zend_class_entry *register_class_KorvelUnknownFieldSet(zend_class_entry *class_entry_Iterator)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelUnknownFieldSet", class_KorvelUnknownFieldSet_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);
	/* Only Iterator is implemented, not Countable, so scripts call the count() method on the
	   object. The interface is attached after registration because it needs the lasting class
	   entry. */
	zend_class_implements(class_entry, 1, class_entry_Iterator);

	zval property_fields_default_value;
	/* A set made with `new` therefore starts with null rather than an array, and code that reads
	   `fields` must accept both. */
	ZVAL_NULL(&property_fields_default_value);
	/* The last argument, 1, asks for persistent memory, since the class and its property names
	   outlive a single request. */
	zend_string *property_fields_name = zend_string_init("fields", sizeof("fields") - 1, 1);
	/* As the first property of a class without a parent, it gets slot 0, which fields_slot()
	   relies on. Declaring another property before it would shift the slot. Being protected, it
	   can be reached and changed by subclasses, and it has no declared type. */
	zend_declare_property_ex(class_entry, property_fields_name, &property_fields_default_value, ZEND_ACC_PROTECTED, NULL);
	/* Drops only this function's reference; the class holds what it needs. */
	zend_string_release(property_fields_name);

	return class_entry;
}
