/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: 19016adbd657c0918945c5ca8fa5e967a5bff0e4 */

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelCheck_int32, 0, 2, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, value, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, field, IS_STRING, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelCheck_uint32 arginfo_class_KorvelCheck_int32

#define arginfo_class_KorvelCheck_int64 arginfo_class_KorvelCheck_int32

#define arginfo_class_KorvelCheck_uint64 arginfo_class_KorvelCheck_int32

#define arginfo_class_KorvelCheck_enum arginfo_class_KorvelCheck_int32

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelCheck_float, 0, 2, IS_DOUBLE, 0)
	ZEND_ARG_TYPE_INFO(0, value, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, field, IS_STRING, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelCheck_double arginfo_class_KorvelCheck_float

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelCheck_bool, 0, 2, _IS_BOOL, 0)
	ZEND_ARG_TYPE_INFO(0, value, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, field, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelCheck_string, 0, 2, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO(0, value, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, field, IS_STRING, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelCheck_bytes arginfo_class_KorvelCheck_string

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelCheck_message, 0, 3, IS_OBJECT, 1)
	ZEND_ARG_TYPE_INFO(0, value, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, class, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO(0, field, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelCheck_repeated, 0, 4, IS_ARRAY, 0)
	ZEND_ARG_TYPE_INFO(0, value, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, type, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, class, IS_STRING, 1)
	ZEND_ARG_TYPE_INFO(0, field, IS_STRING, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelCheck_map, 0, 5, IS_ARRAY, 0)
	ZEND_ARG_TYPE_INFO(0, value, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, keyType, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, valueType, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, class, IS_STRING, 1)
	ZEND_ARG_TYPE_INFO(0, field, IS_STRING, 0)
ZEND_END_ARG_INFO()


ZEND_METHOD(KorvelCheck, int32);
/* Shares int32's argument info, as do int64, uint64 and enum. `value` is declared mixed, so the
   engine passes it on unconverted and the check sees its real type. The return type is int. */
ZEND_METHOD(KorvelCheck, uint32);
ZEND_METHOD(KorvelCheck, int64);
/* PHP has no unsigned integer, so results above PHP_INT_MAX come back negative:
   18446744073709551615 is returned as -1. */
ZEND_METHOD(KorvelCheck, uint64);
ZEND_METHOD(KorvelCheck, enum);
/* Returns a PHP float, which is double precision, holding a value already rounded to single
   precision. */
ZEND_METHOD(KorvelCheck, float);
ZEND_METHOD(KorvelCheck, double);
ZEND_METHOD(KorvelCheck, bool);
ZEND_METHOD(KorvelCheck, string);
ZEND_METHOD(KorvelCheck, bytes);
/* Its return type is a nullable object, because a null value passes the check and is returned as
   null. */
ZEND_METHOD(KorvelCheck, message);
/* `class` may be null here and in map, since lists of scalars have no message class. `type` is the
   field type number of the elements. */
ZEND_METHOD(KorvelCheck, repeated);
ZEND_METHOD(KorvelCheck, map);


/* Ties each method name to its implementation and argument info. The engine reads entries until
   ZEND_FE_END, so that must stay last, and a method left out of the table cannot be called from
   PHP. All are static, so no instance is needed. */
static const zend_function_entry class_KorvelCheck_methods[] = {
	ZEND_ME(KorvelCheck, int32, arginfo_class_KorvelCheck_int32, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, uint32, arginfo_class_KorvelCheck_uint32, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, int64, arginfo_class_KorvelCheck_int64, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, uint64, arginfo_class_KorvelCheck_uint64, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, enum, arginfo_class_KorvelCheck_enum, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, float, arginfo_class_KorvelCheck_float, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, double, arginfo_class_KorvelCheck_double, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, bool, arginfo_class_KorvelCheck_bool, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, string, arginfo_class_KorvelCheck_string, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, bytes, arginfo_class_KorvelCheck_bytes, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, message, arginfo_class_KorvelCheck_message, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, repeated, arginfo_class_KorvelCheck_repeated, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelCheck, map, arginfo_class_KorvelCheck_map, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_FE_END
};

/* Meant to be called once per process, at module startup; php_korvel_check_class_init does so and
   keeps the result. */
static zend_class_entry *register_class_KorvelCheck(void)
{
	zend_class_entry ce, *class_entry;

	/* `ce` is a template on the stack. Registration copies it into memory the engine owns, so the
	   returned pointer is the one to keep, never the address of `ce`. */
	INIT_CLASS_ENTRY(ce, "KorvelCheck", class_KorvelCheck_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);
	/* Set on the registered entry, after the copy was made. The class cannot be extended, and
	   serialize() throws for its instances. */
	class_entry->ce_flags |= ZEND_ACC_FINAL|ZEND_ACC_NOT_SERIALIZABLE;

	return class_entry;
}
