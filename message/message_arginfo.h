/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: 4f63f6c69a58caa1bfd520d35b14e19a7af45b3b */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessage___construct, 0, 0, 0)
	ZEND_ARG_INFO(0, params)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessage_serializeToString, 0, 0, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessage_parseFromString, 0, 0, 1)
	ZEND_ARG_INFO(0, string)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessage_mergeFrom, 0, 0, 1)
	ZEND_ARG_INFO(0, message)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessage_mergeFromString, 0, 0, 1)
	ZEND_ARG_INFO(0, bytes)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelMessage_byteSize arginfo_class_KorvelMessage_serializeToString

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessage_clear, 0, 0, 0)
	ZEND_ARG_INFO_WITH_DEFAULT_VALUE(0, name, "null")
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelMessage_clearAll arginfo_class_KorvelMessage_serializeToString

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessage_has, 0, 0, 1)
	ZEND_ARG_INFO(0, name)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelMessage_get arginfo_class_KorvelMessage_has

#define arginfo_class_KorvelMessage_mutable arginfo_class_KorvelMessage_has

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessage_set, 0, 0, 2)
	ZEND_ARG_INFO(0, name)
	ZEND_ARG_INFO(0, value)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessage_setFrom, 0, 0, 1)
	ZEND_ARG_INFO(0, params)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelMessage_append arginfo_class_KorvelMessage_set

#define arginfo_class_KorvelMessage_hasExtension arginfo_class_KorvelMessage_has

#define arginfo_class_KorvelMessage_getExtension arginfo_class_KorvelMessage_has

#define arginfo_class_KorvelMessage_setExtension arginfo_class_KorvelMessage_set

#define arginfo_class_KorvelMessage_clearExtension arginfo_class_KorvelMessage_has

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelMessage_whichOneof, 0, 1, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO(0, name, IS_STRING, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelMessage_discardUnknownFields arginfo_class_KorvelMessage_serializeToString

#define arginfo_class_KorvelMessage_getUnknownFieldSet arginfo_class_KorvelMessage_serializeToString

#define arginfo_class_KorvelMessage_containerOf arginfo_class_KorvelMessage_serializeToString

ZEND_BEGIN_ARG_WITH_TENTATIVE_RETURN_TYPE_INFO_EX(arginfo_class_KorvelMessage_jsonSerialize, 0, 0, IS_MIXED, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelMessage_toArray arginfo_class_KorvelMessage_serializeToString

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelMessage_serializeToJsonString, 0, 0, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, options, IS_LONG, 0, "0")
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelMessage_mergeFromJsonString, 0, 1, IS_VOID, 0)
	ZEND_ARG_TYPE_INFO(0, json, IS_STRING, 0)
	ZEND_ARG_TYPE_INFO_WITH_DEFAULT_VALUE(0, ignoreUnknown, _IS_BOOL, 0, "false")
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelMessage_current arginfo_class_KorvelMessage_jsonSerialize

#define arginfo_class_KorvelMessage_key arginfo_class_KorvelMessage_jsonSerialize

ZEND_BEGIN_ARG_WITH_TENTATIVE_RETURN_TYPE_INFO_EX(arginfo_class_KorvelMessage_next, 0, 0, IS_VOID, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelMessage_rewind arginfo_class_KorvelMessage_next

ZEND_BEGIN_ARG_WITH_TENTATIVE_RETURN_TYPE_INFO_EX(arginfo_class_KorvelMessage_valid, 0, 0, _IS_BOOL, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_KorvelMessage___call, 0, 0, 2)
	ZEND_ARG_INFO(0, name)
	ZEND_ARG_INFO(0, args)
ZEND_END_ARG_INFO()


ZEND_METHOD(KorvelMessage, __construct);
/* Its argument block has no parameters and doubles, through #define aliases, as the signature of
   byteSize, clearAll, discardUnknownFields, getUnknownFieldSet, containerOf and toArray. Adding a
   parameter to that block changes what reflection reports for all of them. */
ZEND_METHOD(KorvelMessage, serializeToString);
ZEND_METHOD(KorvelMessage, parseFromString);
ZEND_METHOD(KorvelMessage, mergeFrom);
ZEND_METHOD(KorvelMessage, mergeFromString);
ZEND_METHOD(KorvelMessage, byteSize);
/* With no name, or null, the call goes to php_korvel_message_reset, which brings back declared
   defaults. With a name, that one field becomes an empty array or null (a zero value for a
   non-oneof scalar in the single-property layout), and an unknown name throws
   InvalidArgumentException. */
ZEND_METHOD(KorvelMessage, clear);
/* Unlike clear() without a name, this walks the schemes with clear_scheme, so in the per-field
   layout a singular field ends as null even when it has a declared default. Each extension field
   adds an exception to the chain, yet the walk goes on to the remaining fields. */
ZEND_METHOD(KorvelMessage, clearAll);
ZEND_METHOD(KorvelMessage, has);
ZEND_METHOD(KorvelMessage, get);
ZEND_METHOD(KorvelMessage, mutable);
ZEND_METHOD(KorvelMessage, set);
/* Only string keys are applied: in ['a' => 1, 5 => 2] the second element is skipped. A failing
   element does not undo or stop the others; if two fail, the later exception surfaces with the
   earlier one in its chain of previous exceptions. An exit() ends the walk. */
ZEND_METHOD(KorvelMessage, setFrom);
ZEND_METHOD(KorvelMessage, append);
ZEND_METHOD(KorvelMessage, hasExtension);
ZEND_METHOD(KorvelMessage, getExtension);
ZEND_METHOD(KorvelMessage, setExtension);
ZEND_METHOD(KorvelMessage, clearExtension);
ZEND_METHOD(KorvelMessage, whichOneof);
ZEND_METHOD(KorvelMessage, discardUnknownFields);
ZEND_METHOD(KorvelMessage, getUnknownFieldSet);
ZEND_METHOD(KorvelMessage, containerOf);
/* The return type is tentative, so a PHP subclass overriding this without a compatible type gets a
   deprecation notice, not a fatal error. current and key share the same block. */
ZEND_METHOD(KorvelMessage, jsonSerialize);
ZEND_METHOD(KorvelMessage, toArray);
/* Here the string return type is a real one: an override in a subclass must declare a compatible
   type or the class fails to compile. */
ZEND_METHOD(KorvelMessage, serializeToJsonString);
ZEND_METHOD(KorvelMessage, mergeFromJsonString);
/* foreach drives these five in a fixed order: rewind, valid, current, key if asked for, then next
   and valid again for each further step. */
ZEND_METHOD(KorvelMessage, current);
ZEND_METHOD(KorvelMessage, key);
ZEND_METHOD(KorvelMessage, next);
ZEND_METHOD(KorvelMessage, rewind);
ZEND_METHOD(KorvelMessage, valid);
/* The engine demands exactly two parameters here, the method name and the array of arguments. It
   is reached only when no accessible method matches, so a new row in the table below takes that
   name away from it. */
ZEND_METHOD(KorvelMessage, __call);


/* A method needs its argument block, its ZEND_METHOD declaration and a row here. ZEND_FE_END must
   stay last, since registration reads rows until that empty entry. The __construct row also
   matters to has_base_constructor, which compares a class's constructor handler with this one to
   decide whether build_from_array may apply params directly. */
static const zend_function_entry class_KorvelMessage_methods[] = {
	ZEND_ME(KorvelMessage, __construct, arginfo_class_KorvelMessage___construct, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, serializeToString, arginfo_class_KorvelMessage_serializeToString, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, parseFromString, arginfo_class_KorvelMessage_parseFromString, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(KorvelMessage, mergeFrom, arginfo_class_KorvelMessage_mergeFrom, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, mergeFromString, arginfo_class_KorvelMessage_mergeFromString, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, byteSize, arginfo_class_KorvelMessage_byteSize, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, clear, arginfo_class_KorvelMessage_clear, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, clearAll, arginfo_class_KorvelMessage_clearAll, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, has, arginfo_class_KorvelMessage_has, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, get, arginfo_class_KorvelMessage_get, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, mutable, arginfo_class_KorvelMessage_mutable, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, set, arginfo_class_KorvelMessage_set, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, setFrom, arginfo_class_KorvelMessage_setFrom, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, append, arginfo_class_KorvelMessage_append, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, hasExtension, arginfo_class_KorvelMessage_hasExtension, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, getExtension, arginfo_class_KorvelMessage_getExtension, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, setExtension, arginfo_class_KorvelMessage_setExtension, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, clearExtension, arginfo_class_KorvelMessage_clearExtension, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, whichOneof, arginfo_class_KorvelMessage_whichOneof, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, discardUnknownFields, arginfo_class_KorvelMessage_discardUnknownFields, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, getUnknownFieldSet, arginfo_class_KorvelMessage_getUnknownFieldSet, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, containerOf, arginfo_class_KorvelMessage_containerOf, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, jsonSerialize, arginfo_class_KorvelMessage_jsonSerialize, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, toArray, arginfo_class_KorvelMessage_toArray, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, serializeToJsonString, arginfo_class_KorvelMessage_serializeToJsonString, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, mergeFromJsonString, arginfo_class_KorvelMessage_mergeFromJsonString, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, current, arginfo_class_KorvelMessage_current, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, key, arginfo_class_KorvelMessage_key, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, next, arginfo_class_KorvelMessage_next, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, rewind, arginfo_class_KorvelMessage_rewind, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, valid, arginfo_class_KorvelMessage_valid, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelMessage, __call, arginfo_class_KorvelMessage___call, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};

/* Called from php_korvel_message_class_init. The three interface entries must already be
   registered, because their pointers are used at once. */
static zend_class_entry *register_class_KorvelMessage(zend_class_entry *class_entry_Iterator, zend_class_entry *class_entry_KorvelDescribable, zend_class_entry *class_entry_JsonSerializable)
{
	/* ce is only a template on the stack: registration copies it into a lasting entry, so later
	   changes must go through class_entry. */
	zend_class_entry ce, *class_entry;

	/* The macro takes the name's length from sizeof, 14 - 1 = 13 here, so the name has to be a
	   string literal and not a pointer. */
	INIT_CLASS_ENTRY(ce, "KorvelMessage", class_KorvelMessage_methods);
	class_entry = zend_register_internal_class_ex(&ce, NULL);
	/* Or-ed in, to keep the flags registration has set. Direct instantiation is refused, while
	   concrete subclasses do not inherit the flag. */
	class_entry->ce_flags |= ZEND_ACC_ABSTRACT;
	/* The count must equal the number of entries that follow, as the variadic call has no other
	   way to know where they end. */
	zend_class_implements(class_entry, 3, class_entry_Iterator, class_entry_KorvelDescribable, class_entry_JsonSerializable);

	/* The caller still has to set create_object on this entry before any subclass is linked, since
	   subclasses copy it from their parent; the handlers rely on the message record it allocates
	   in front of the object. */
	return class_entry;
}
