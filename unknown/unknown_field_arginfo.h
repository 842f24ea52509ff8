/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: 9826ad23cfc0de164e6827412bfb234eb3b414b1 */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelUnknownField_getNumber, 0, 0, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelUnknownField_getType arginfo_class_KorvelUnknownField_getNumber

#define arginfo_class_KorvelUnknownField_isVarint arginfo_class_KorvelUnknownField_getNumber

#define arginfo_class_KorvelUnknownField_isFixed64 arginfo_class_KorvelUnknownField_getNumber

#define arginfo_class_KorvelUnknownField_isLengthDelimited arginfo_class_KorvelUnknownField_getNumber

#define arginfo_class_KorvelUnknownField_isFixed32 arginfo_class_KorvelUnknownField_getNumber

#define arginfo_class_KorvelUnknownField_getAsVarintList arginfo_class_KorvelUnknownField_getNumber

#define arginfo_class_KorvelUnknownField_getAsLengthDelimitedList arginfo_class_KorvelUnknownField_getNumber

#define arginfo_class_KorvelUnknownField_getAsFloatList arginfo_class_KorvelUnknownField_getNumber

#define arginfo_class_KorvelUnknownField_getAsDoubleList arginfo_class_KorvelUnknownField_getNumber

#define arginfo_class_KorvelUnknownField_getAsFixed32List arginfo_class_KorvelUnknownField_getNumber

#define arginfo_class_KorvelUnknownField_getAsFixed64List arginfo_class_KorvelUnknownField_getNumber

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelUnknownField___serialize, 0, 0, IS_ARRAY, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelUnknownField___unserialize, 0, 1, IS_VOID, 0)
	ZEND_ARG_TYPE_INFO(0, data, IS_ARRAY, 0)
ZEND_END_ARG_INFO()


ZEND_METHOD(KorvelUnknownField, getNumber);
ZEND_METHOD(KorvelUnknownField, getType);
ZEND_METHOD(KorvelUnknownField, isVarint);
ZEND_METHOD(KorvelUnknownField, isFixed64);
ZEND_METHOD(KorvelUnknownField, isLengthDelimited);
ZEND_METHOD(KorvelUnknownField, isFixed32);
/* On a wire type mismatch the list getters leave an exception pending and return null, so their
   arginfo, which declares no return type, fits both outcomes. */
ZEND_METHOD(KorvelUnknownField, getAsVarintList);
ZEND_METHOD(KorvelUnknownField, getAsLengthDelimitedList);
ZEND_METHOD(KorvelUnknownField, getAsFloatList);
ZEND_METHOD(KorvelUnknownField, getAsDoubleList);
ZEND_METHOD(KorvelUnknownField, getAsFixed32List);
ZEND_METHOD(KorvelUnknownField, getAsFixed64List);
/* The engine recognises this name and the next by spelling when the class is registered, and calls
   them for serialize() and unserialize(). What one writes the other must accept, so change their
   array form together. */
ZEND_METHOD(KorvelUnknownField, __serialize);
ZEND_METHOD(KorvelUnknownField, __unserialize);


/* Each row binds a PHP method name to its C handler and arginfo. The engine reads rows until
   ZEND_FE_END, so that terminator has to stay last, and a method declared above but not listed
   here would not exist for PHP code. */
static const zend_function_entry class_KorvelUnknownField_methods[] = {
	ZEND_ME(KorvelUnknownField, getNumber, arginfo_class_KorvelUnknownField_getNumber, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, getType, arginfo_class_KorvelUnknownField_getType, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, isVarint, arginfo_class_KorvelUnknownField_isVarint, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, isFixed64, arginfo_class_KorvelUnknownField_isFixed64, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, isLengthDelimited, arginfo_class_KorvelUnknownField_isLengthDelimited, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, isFixed32, arginfo_class_KorvelUnknownField_isFixed32, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, getAsVarintList, arginfo_class_KorvelUnknownField_getAsVarintList, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, getAsLengthDelimitedList, arginfo_class_KorvelUnknownField_getAsLengthDelimitedList, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, getAsFloatList, arginfo_class_KorvelUnknownField_getAsFloatList, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, getAsDoubleList, arginfo_class_KorvelUnknownField_getAsDoubleList, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, getAsFixed32List, arginfo_class_KorvelUnknownField_getAsFixed32List, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, getAsFixed64List, arginfo_class_KorvelUnknownField_getAsFixed64List, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, __serialize, arginfo_class_KorvelUnknownField___serialize, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelUnknownField, __unserialize, arginfo_class_KorvelUnknownField___unserialize, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};

/* Adds the class to the engine's class table and returns its lasting entry. It has to run before
   any record object is made. php_korvel_unknown_field_class_init calls it and then fills in the
   creation hook and object handlers, which are not set here. */
static zend_class_entry *register_class_KorvelUnknownField(void)
{
	zend_class_entry ce, *class_entry;

	/* The local `ce` is only a template holding the name and method table. Registration copies it
	   into storage of its own, so the returned pointer is the one to keep, not the address of
	   `ce`. */
	INIT_CLASS_ENTRY(ce, "KorvelUnknownField", class_KorvelUnknownField_methods);
	/* NULL means no parent class. No flags are added afterwards, so the class is neither final nor
	   abstract, and PHP code can extend it. */
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	return class_entry;
}
