/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: 17da97c698e299d6a74987a1941b37bb1cc03c3a */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelHelper_writeVarint32, 0, 0, 1)
	ZEND_ARG_INFO(0, value)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelHelper_writeVarint64 arginfo_class_KorvelHelper_writeVarint32

#define arginfo_class_KorvelHelper_zigzagEncode32 arginfo_class_KorvelHelper_writeVarint32

#define arginfo_class_KorvelHelper_zigzagDecode32 arginfo_class_KorvelHelper_writeVarint32

#define arginfo_class_KorvelHelper_zigzagEncode64 arginfo_class_KorvelHelper_writeVarint32

#define arginfo_class_KorvelHelper_zigzagDecode64 arginfo_class_KorvelHelper_writeVarint32

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelHelper_debugZval, 0, 0, 1)
	ZEND_ARG_INFO(0, zval)
ZEND_END_ARG_INFO()


ZEND_METHOD(KorvelHelper, writeVarint32);
/* Each declaration names the C++ function that ZEND_METHOD defines for that method, and all must
   come before the table below, which takes their addresses. */
ZEND_METHOD(KorvelHelper, writeVarint64);
ZEND_METHOD(KorvelHelper, zigzagEncode32);
ZEND_METHOD(KorvelHelper, zigzagDecode32);
ZEND_METHOD(KorvelHelper, zigzagEncode64);
ZEND_METHOD(KorvelHelper, zigzagDecode64);
ZEND_METHOD(KorvelHelper, debugZval);


/* The six number methods share one argument description, a single required untyped value, so
   editing writeVarint32's description changes them all; conversion to an integer happens in each
   body's "l" parse. New entries go before ZEND_FE_END, where the engine stops reading. */
static const zend_function_entry class_KorvelHelper_methods[] = {
	ZEND_ME(KorvelHelper, writeVarint32, arginfo_class_KorvelHelper_writeVarint32, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelHelper, writeVarint64, arginfo_class_KorvelHelper_writeVarint64, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelHelper, zigzagEncode32, arginfo_class_KorvelHelper_zigzagEncode32, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelHelper, zigzagDecode32, arginfo_class_KorvelHelper_zigzagDecode32, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelHelper, zigzagEncode64, arginfo_class_KorvelHelper_zigzagEncode64, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelHelper, zigzagDecode64, arginfo_class_KorvelHelper_zigzagDecode64, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelHelper, debugZval, arginfo_class_KorvelHelper_debugZval, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_FE_END
};

/* php_korvel_helper_class_init calls this, keeps the returned entry and registers the alias on it. */
static zend_class_entry *register_class_KorvelHelper(void)
{
	zend_class_entry ce, *class_entry;

	/* This clears the whole local structure before setting name and methods, so any other field
	   must be set after it. */
	INIT_CLASS_ENTRY(ce, "KorvelHelper", class_KorvelHelper_methods);
	/* The engine copies ce into an entry of its own, so callers get that pointer, not the address
	   of the local. NULL means no parent class. */
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	return class_entry;
}
