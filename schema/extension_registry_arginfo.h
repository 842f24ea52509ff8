/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: 27b6beda173f8f509b59ac92184ed7ebda866b1b */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelExtensionRegistry___construct, 0, 0, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelExtensionRegistry_getInstance arginfo_class_KorvelExtensionRegistry___construct

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelExtensionRegistry_add, 0, 0, 3)
	ZEND_ARG_INFO(0, message_class_name)
	ZEND_ARG_INFO(0, extension)
	ZEND_ARG_INFO(0, descriptor)
ZEND_END_ARG_INFO()


ZEND_METHOD(KorvelExtensionRegistry, __construct);
/* The first call creates the object and keeps it in the module globals; later calls hand out that
   same object with one more reference. */
ZEND_METHOD(KorvelExtensionRegistry, getInstance);
ZEND_METHOD(KorvelExtensionRegistry, add);


/* The private constructor stops scripts from using new. getInstance() still works because
   object_init_ex() allocates through create_object without calling a constructor. */
static const zend_function_entry class_KorvelExtensionRegistry_methods[] = {
	ZEND_ME(KorvelExtensionRegistry, __construct, arginfo_class_KorvelExtensionRegistry___construct, ZEND_ACC_PRIVATE)
	ZEND_ME(KorvelExtensionRegistry, getInstance, arginfo_class_KorvelExtensionRegistry_getInstance, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelExtensionRegistry, add, arginfo_class_KorvelExtensionRegistry_add, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};

static zend_class_entry *register_class_KorvelExtensionRegistry(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelExtensionRegistry", class_KorvelExtensionRegistry_methods);
	/* Registration copies the stack-allocated ce into a permanent entry, so later changes, such as
	   the final flag here and create_object in the class init, must go through the returned
	   pointer. */
	class_entry = zend_register_internal_class_ex(&ce, NULL);
	class_entry->ce_flags |= ZEND_ACC_FINAL;

	return class_entry;
}
