/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: 5e4101ccff899362c89eaaa7ff78f988912d6a71 */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelFieldDescriptor___construct, 0, 0, 0)
	ZEND_ARG_INFO(0, params)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelFieldDescriptor_getName, 0, 0, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelFieldDescriptor_getType arginfo_class_KorvelFieldDescriptor_getName

#define arginfo_class_KorvelFieldDescriptor_getDefault arginfo_class_KorvelFieldDescriptor_getName

#define arginfo_class_KorvelFieldDescriptor_isExtension arginfo_class_KorvelFieldDescriptor_getName

#define arginfo_class_KorvelFieldDescriptor_getImplicitPresence arginfo_class_KorvelFieldDescriptor_getName

#define arginfo_class_KorvelFieldDescriptor_getOneof arginfo_class_KorvelFieldDescriptor_getName

#define arginfo_class_KorvelFieldDescriptor_getJsonName arginfo_class_KorvelFieldDescriptor_getName

#define arginfo_class_KorvelFieldDescriptor_getMap arginfo_class_KorvelFieldDescriptor_getName


ZEND_METHOD(KorvelFieldDescriptor, __construct);
/* Throws InvalidArgumentException when the setting was not stored, as getType, getDefault and
   isExtension do; after a new without an array, these four throw. */
ZEND_METHOD(KorvelFieldDescriptor, getName);
ZEND_METHOD(KorvelFieldDescriptor, getType);
ZEND_METHOD(KorvelFieldDescriptor, getDefault);
ZEND_METHOD(KorvelFieldDescriptor, isExtension);
/* An absent setting reads as false here, without an exception. */
ZEND_METHOD(KorvelFieldDescriptor, getImplicitPresence);
/* Gives null when no oneof is stored, which includes an empty string passed to the constructor,
   since that is dropped. */
ZEND_METHOD(KorvelFieldDescriptor, getOneof);
/* Falls back in steps: the stored json_name, then a name derived from the field's name, then an
   empty string. */
ZEND_METHOD(KorvelFieldDescriptor, getJsonName);
ZEND_METHOD(KorvelFieldDescriptor, getMap);


/* The getters share getName's empty argument info through the macros above, so adding a parameter
   to getName would change the reflected signature of them all. */
static const zend_function_entry class_KorvelFieldDescriptor_methods[] = {
	ZEND_ME(KorvelFieldDescriptor, __construct, arginfo_class_KorvelFieldDescriptor___construct, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelFieldDescriptor, getName, arginfo_class_KorvelFieldDescriptor_getName, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelFieldDescriptor, getType, arginfo_class_KorvelFieldDescriptor_getType, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelFieldDescriptor, getDefault, arginfo_class_KorvelFieldDescriptor_getDefault, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelFieldDescriptor, isExtension, arginfo_class_KorvelFieldDescriptor_isExtension, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelFieldDescriptor, getImplicitPresence, arginfo_class_KorvelFieldDescriptor_getImplicitPresence, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelFieldDescriptor, getOneof, arginfo_class_KorvelFieldDescriptor_getOneof, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelFieldDescriptor, getJsonName, arginfo_class_KorvelFieldDescriptor_getJsonName, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelFieldDescriptor, getMap, arginfo_class_KorvelFieldDescriptor_getMap, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};

/* The class declares no properties, and php_korvel_field_descriptor_apply relies on that: with a
   default property count of 0 it presizes the dynamic table for the settings. The class is not
   final, so a subclass that declares properties skips this step. */
static zend_class_entry *register_class_KorvelFieldDescriptor(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelFieldDescriptor", class_KorvelFieldDescriptor_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	/* The class init must store this pointer, because add() of the registry checks its descriptor
	   argument against it. */
	return class_entry;
}
