/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: d2ba4ab01ff369525e28a391ea88a4be930237c4 */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelRepeatedField___construct, 0, 0, 2)
	ZEND_ARG_OBJ_INFO(0, message, KorvelMessage, 0)
	ZEND_ARG_TYPE_INFO(0, index, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_OBJ_INFO_EX(arginfo_class_KorvelRepeatedField_of, 0, 2, KorvelRepeatedField, 0)
	ZEND_ARG_OBJ_INFO(0, message, KorvelMessage, 0)
	ZEND_ARG_TYPE_INFO(0, index, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelRepeatedField_offsetExists, 0, 1, _IS_BOOL, 0)
	ZEND_ARG_TYPE_INFO(0, offset, IS_MIXED, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelRepeatedField_offsetGet, 0, 1, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, offset, IS_MIXED, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelRepeatedField_offsetSet, 0, 2, IS_VOID, 0)
	ZEND_ARG_TYPE_INFO(0, offset, IS_MIXED, 0)
	ZEND_ARG_TYPE_INFO(0, value, IS_MIXED, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelRepeatedField_offsetUnset, 0, 1, IS_VOID, 0)
	ZEND_ARG_TYPE_INFO(0, offset, IS_MIXED, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelRepeatedField_count, 0, 0, IS_LONG, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_OBJ_INFO_EX(arginfo_class_KorvelRepeatedField_getIterator, 0, 0, Iterator, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelRepeatedField_toArray, 0, 0, IS_ARRAY, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMapField___construct, 0, 0, 4)
	ZEND_ARG_OBJ_INFO(0, message, KorvelMessage, 0)
	ZEND_ARG_TYPE_INFO(0, index, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, keyType, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, valueType, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, class, IS_STRING, 1, "null")
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_OBJ_INFO_EX(arginfo_class_KorvelMapField_of, 0, 4, KorvelMapField, 0)
	ZEND_ARG_OBJ_INFO(0, message, KorvelMessage, 0)
	ZEND_ARG_TYPE_INFO(0, index, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, keyType, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO(0, valueType, IS_LONG, 0)
	ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, class, IS_STRING, 1, "null")
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelMapField_offsetExists arginfo_class_KorvelRepeatedField_offsetExists

#define arginfo_class_KorvelMapField_offsetGet arginfo_class_KorvelRepeatedField_offsetGet

#define arginfo_class_KorvelMapField_offsetSet arginfo_class_KorvelRepeatedField_offsetSet

#define arginfo_class_KorvelMapField_offsetUnset arginfo_class_KorvelRepeatedField_offsetUnset

#define arginfo_class_KorvelMapField_count arginfo_class_KorvelRepeatedField_count

#define arginfo_class_KorvelMapField_getIterator arginfo_class_KorvelRepeatedField_getIterator

#define arginfo_class_KorvelMapField_toArray arginfo_class_KorvelRepeatedField_toArray


ZEND_METHOD(KorvelRepeatedField, __construct);
/* Called as KorvelRepeatedField::of(message, index): the method table marks it static, so its
   handler has no $this, unlike the constructor that takes the same two arguments. */
ZEND_METHOD(KorvelRepeatedField, of);
/* Runs for isset($view[$i]). The offset is declared mixed, so the engine lets a value of any type
   through and the handler has to deal with the type itself. */
ZEND_METHOD(KorvelRepeatedField, offsetExists);
ZEND_METHOD(KorvelRepeatedField, offsetGet);
/* For $view[] = $v the engine passes null as the offset, so null arrives here as the append form
   and not just as an odd key. */
ZEND_METHOD(KorvelRepeatedField, offsetSet);
ZEND_METHOD(KorvelRepeatedField, offsetUnset);
ZEND_METHOD(KorvelRepeatedField, count);
ZEND_METHOD(KorvelRepeatedField, getIterator);
ZEND_METHOD(KorvelRepeatedField, toArray);
/* The map class has handlers of its own for all nine methods, although seven of them share
   argument info with the repeated class through the defines above. Changing one of those shared
   signatures changes both classes. */
ZEND_METHOD(KorvelMapField, __construct);
ZEND_METHOD(KorvelMapField, of);
ZEND_METHOD(KorvelMapField, offsetExists);
ZEND_METHOD(KorvelMapField, offsetGet);
ZEND_METHOD(KorvelMapField, offsetSet);
ZEND_METHOD(KorvelMapField, offsetUnset);
ZEND_METHOD(KorvelMapField, count);
ZEND_METHOD(KorvelMapField, getIterator);
ZEND_METHOD(KorvelMapField, toArray);


/* Each row binds a script-visible name to its handler, argument info and flags. The engine reads
   rows until the empty one written by ZEND_FE_END, so new rows go before it; without it the scan
   would run past the array. */
static const zend_function_entry class_KorvelRepeatedField_methods[] = {
	ZEND_ME(KorvelRepeatedField, __construct, arginfo_class_KorvelRepeatedField___construct, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelRepeatedField, of, arginfo_class_KorvelRepeatedField_of, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelRepeatedField, offsetExists, arginfo_class_KorvelRepeatedField_offsetExists, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelRepeatedField, offsetGet, arginfo_class_KorvelRepeatedField_offsetGet, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelRepeatedField, offsetSet, arginfo_class_KorvelRepeatedField_offsetSet, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelRepeatedField, offsetUnset, arginfo_class_KorvelRepeatedField_offsetUnset, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelRepeatedField, count, arginfo_class_KorvelRepeatedField_count, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelRepeatedField, getIterator, arginfo_class_KorvelRepeatedField_getIterator, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelRepeatedField, toArray, arginfo_class_KorvelRepeatedField_toArray, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};


/* The constructor and of() need four arguments here, against two for the repeated class; the
   fifth, class, is a nullable string that defaults to null. */
static const zend_function_entry class_KorvelMapField_methods[] = {
	ZEND_ME(KorvelMapField, __construct, arginfo_class_KorvelMapField___construct, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMapField, of, arginfo_class_KorvelMapField_of, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelMapField, offsetExists, arginfo_class_KorvelMapField_offsetExists, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMapField, offsetGet, arginfo_class_KorvelMapField_offsetGet, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMapField, offsetSet, arginfo_class_KorvelMapField_offsetSet, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMapField, offsetUnset, arginfo_class_KorvelMapField_offsetUnset, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMapField, count, arginfo_class_KorvelMapField_count, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMapField, getIterator, arginfo_class_KorvelMapField_getIterator, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMapField, toArray, arginfo_class_KorvelMapField_toArray, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};

/* To be called once, at module start-up, with the three interfaces already registered. Both this
   function and the method table are static, so each source that includes the header gets its own
   copy. */
static zend_class_entry *register_class_KorvelRepeatedField(zend_class_entry *class_entry_ArrayAccess, zend_class_entry *class_entry_Countable, zend_class_entry *class_entry_IteratorAggregate)
{
	/* ce is only a template on the stack. Registration copies it to lasting memory, and
	   class_entry points to that copy. */
	zend_class_entry ce, *class_entry;

	/* The name's length is taken with sizeof, so it has to be a string literal and not a char
	   pointer. */
	INIT_CLASS_ENTRY(ce, "KorvelRepeatedField", class_KorvelRepeatedField_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);
	/* Set on the registered entry, since a change to ce would no longer reach it, and ORed in to
	   keep the flags the engine has set. Scripts can't extend the class, and serialize() on an
	   instance throws. */
	class_entry->ce_flags |= ZEND_ACC_FINAL|ZEND_ACC_NOT_SERIALIZABLE;
	/* The 3 must match the number of entries after it, because the variadic call reads exactly
	   that many. It follows registration so that the interfaces' abstract methods find their
	   implementations in the class. */
	zend_class_implements(class_entry, 3, class_entry_ArrayAccess, class_entry_Countable, class_entry_IteratorAggregate);

	return class_entry;
}

/* Follows the same steps with the map's name and table. Neither class is the other's parent, so a
   flag or interface added to one has to be added to the other as well. */
static zend_class_entry *register_class_KorvelMapField(zend_class_entry *class_entry_ArrayAccess, zend_class_entry *class_entry_Countable, zend_class_entry *class_entry_IteratorAggregate)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelMapField", class_KorvelMapField_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);
	class_entry->ce_flags |= ZEND_ACC_FINAL|ZEND_ACC_NOT_SERIALIZABLE;
	/* These interfaces are what make $map[$key], count($map) and foreach reach the offset methods,
	   count and getIterator; the methods alone would only be callable by name. */
	zend_class_implements(class_entry, 3, class_entry_ArrayAccess, class_entry_Countable, class_entry_IteratorAggregate);

	return class_entry;
}
