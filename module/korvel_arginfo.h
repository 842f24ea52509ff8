/* This is a generated file, edit the .stub.php file instead.
 * Stub hash: a8bdcc49235938f56df45a5199e4346aa87902fb */

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_Korvel_decode, 0, 0, 1)
	ZEND_ARG_INFO(0, class_name)
	ZEND_ARG_INFO(0, bytes)
	ZEND_ARG_INFO(0, descriptor)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_INFO_EX(arginfo_class_Korvel_encode, 0, 0, 0)
ZEND_END_ARG_INFO()

ZEND_BEGIN_ARG_WITH_RETURN_TYPE_INFO_EX(arginfo_class_KorvelInvalidProtocolBufferException_getOffset, 0, 0, IS_LONG, 0)
ZEND_END_ARG_INFO()

#define arginfo_class_KorvelInvalidProtocolBufferException_getFieldNumber arginfo_class_KorvelInvalidProtocolBufferException_getOffset

#define arginfo_class_KorvelDescribable_getDescriptor arginfo_class_Korvel_encode

#define arginfo_class_KorvelEnumDescribable_getEnumDescriptor arginfo_class_Korvel_encode


ZEND_METHOD(Korvel, decode);
/* These prototypes give the method tables below something to point at: ZEND_METHOD and ZEND_ME
   build the same handler symbol from class and method name. A renamed method must therefore change
   in the prototype, the table and the definition together, or the build fails. */
ZEND_METHOD(Korvel, encode);
ZEND_METHOD(KorvelInvalidProtocolBufferException, getOffset);
ZEND_METHOD(KorvelInvalidProtocolBufferException, getFieldNumber);


/* Registration walks this table until it meets the ZEND_FE_END sentinel, so that entry must stay
   last. ZEND_ACC_STATIC lets PHP code call Korvel::decode() and Korvel::encode() without an
   object. */
static const zend_function_entry class_Korvel_methods[] = {
	ZEND_ME(Korvel, decode, arginfo_class_Korvel_decode, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_ME(Korvel, encode, arginfo_class_Korvel_encode, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC)
	ZEND_FE_END
};


/* Holding just the sentinel, this table adds no methods; getMessage(), getCode() and the rest come
   from the parent class given at registration. */
static const zend_function_entry class_KorvelInvalidByteSequenceException_methods[] = {
	ZEND_FE_END
};


/* Both getters use one arginfo through a #define alias: no parameters and a non-nullable int
   result. Changing the signature of getOffset() there also changes that of getFieldNumber(). */
static const zend_function_entry class_KorvelInvalidProtocolBufferException_methods[] = {
	ZEND_ME(KorvelInvalidProtocolBufferException, getOffset, arginfo_class_KorvelInvalidProtocolBufferException_getOffset, ZEND_ACC_PUBLIC)
	ZEND_ME(KorvelInvalidProtocolBufferException, getFieldNumber, arginfo_class_KorvelInvalidProtocolBufferException_getFieldNumber, ZEND_ACC_PUBLIC)
	ZEND_FE_END
};


static const zend_function_entry class_KorvelUninitializedMessageException_methods[] = {
	ZEND_FE_END
};


/* An abstract entry carries a signature but no handler. That signature is shared with
   Korvel::encode() through a #define and has no parameters or return type, which is what the
   generator's "public static function getDescriptor()" matches. Adding a required parameter or a
   return type to it would make such implementing classes incompatible. */
static const zend_function_entry class_KorvelDescribable_methods[] = {
	ZEND_ABSTRACT_ME_WITH_FLAGS(KorvelDescribable, getDescriptor, arginfo_class_KorvelDescribable_getDescriptor, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC|ZEND_ACC_ABSTRACT)
	ZEND_FE_END
};


/* The enum counterpart of the table above, matched by the getEnumDescriptor() that the generator
   writes without parameters or return type. */
static const zend_function_entry class_KorvelEnumDescribable_methods[] = {
	ZEND_ABSTRACT_ME_WITH_FLAGS(KorvelEnumDescribable, getEnumDescriptor, arginfo_class_KorvelEnumDescribable_getEnumDescriptor, ZEND_ACC_PUBLIC|ZEND_ACC_STATIC|ZEND_ACC_ABSTRACT)
	ZEND_FE_END
};

/* Registers the final home of the WIRETYPE_ and TYPE_ constants. Generated PHP classes refer to
   the TYPE_ ones by name, as \Korvel::TYPE_..., so renaming one breaks classes that were already
   generated. */
static zend_class_entry *register_class_Korvel(void)
{
	/* ce is a stack template that the engine copies at registration. The pointer that comes back
	   is the lasting class, so constants have to be declared on class_entry and not on ce. */
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "Korvel", class_Korvel_methods);
	/* A NULL parent makes this a base class with nothing inherited. */
	class_entry = zend_register_internal_class_ex(&ce, NULL);

	/* The same steps repeat for each integer constant below: fill a zval, make the name, declare
	   it, release the name. The wire type values are those of the protobuf encoding, where a tag
	   is (field number << 3) | wire type; field 1 as a varint gives (1 << 3) | 0 = 8. */
	zval const_WIRETYPE_VARINT_value;
	ZVAL_LONG(&const_WIRETYPE_VARINT_value, 0);
	/* sizeof counts the terminating NUL, hence the - 1. The last argument asks for persistent
	   memory, because an internal class outlives single requests and request memory would be freed
	   underneath it. */
	zend_string *const_WIRETYPE_VARINT_name = zend_string_init_interned("WIRETYPE_VARINT", sizeof("WIRETYPE_VARINT") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_WIRETYPE_VARINT_name, &const_WIRETYPE_VARINT_value, ZEND_ACC_PUBLIC, NULL);
	/* Drops the local reference to the name. For an interned string this does nothing, so the
	   class constant table keeps a valid key. */
	zend_string_release(const_WIRETYPE_VARINT_name);

	zval const_WIRETYPE_FIXED64_value;
	ZVAL_LONG(&const_WIRETYPE_FIXED64_value, 1);
	zend_string *const_WIRETYPE_FIXED64_name = zend_string_init_interned("WIRETYPE_FIXED64", sizeof("WIRETYPE_FIXED64") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_WIRETYPE_FIXED64_name, &const_WIRETYPE_FIXED64_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_WIRETYPE_FIXED64_name);

	/* A length prefix follows the tag of such a field. Field 2 with this wire type has the tag (2
	   << 3) | 2 = 18. */
	zval const_WIRETYPE_LENGTH_DELIMITED_value;
	ZVAL_LONG(&const_WIRETYPE_LENGTH_DELIMITED_value, 2);
	zend_string *const_WIRETYPE_LENGTH_DELIMITED_name = zend_string_init_interned("WIRETYPE_LENGTH_DELIMITED", sizeof("WIRETYPE_LENGTH_DELIMITED") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_WIRETYPE_LENGTH_DELIMITED_name, &const_WIRETYPE_LENGTH_DELIMITED_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_WIRETYPE_LENGTH_DELIMITED_name);

	/* Start and end group are a pair in the encoding: they bracket a group's fields in place of a
	   length prefix. */
	zval const_WIRETYPE_START_GROUP_value;
	ZVAL_LONG(&const_WIRETYPE_START_GROUP_value, 3);
	zend_string *const_WIRETYPE_START_GROUP_name = zend_string_init_interned("WIRETYPE_START_GROUP", sizeof("WIRETYPE_START_GROUP") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_WIRETYPE_START_GROUP_name, &const_WIRETYPE_START_GROUP_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_WIRETYPE_START_GROUP_name);

	zval const_WIRETYPE_END_GROUP_value;
	ZVAL_LONG(&const_WIRETYPE_END_GROUP_value, 4);
	zend_string *const_WIRETYPE_END_GROUP_name = zend_string_init_interned("WIRETYPE_END_GROUP", sizeof("WIRETYPE_END_GROUP") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_WIRETYPE_END_GROUP_name, &const_WIRETYPE_END_GROUP_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_WIRETYPE_END_GROUP_name);

	/* The two fixed widths are not neighbours: 64 bits is wire type 1 and 32 bits is 5, the
	   highest defined value although a tag's three bits reach 7. */
	zval const_WIRETYPE_FIXED32_value;
	ZVAL_LONG(&const_WIRETYPE_FIXED32_value, 5);
	zend_string *const_WIRETYPE_FIXED32_name = zend_string_init_interned("WIRETYPE_FIXED32", sizeof("WIRETYPE_FIXED32") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_WIRETYPE_FIXED32_name, &const_WIRETYPE_FIXED32_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_WIRETYPE_FIXED32_name);

	/* From here the numbers are protobuf's declared field types, a separate series from the wire
	   types. The values overlap: 1 is TYPE_DOUBLE here but WIRETYPE_FIXED64 above, so the two
	   kinds must not be mixed. */
	zval const_TYPE_DOUBLE_value;
	ZVAL_LONG(&const_TYPE_DOUBLE_value, 1);
	zend_string *const_TYPE_DOUBLE_name = zend_string_init_interned("TYPE_DOUBLE", sizeof("TYPE_DOUBLE") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_DOUBLE_name, &const_TYPE_DOUBLE_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_DOUBLE_name);

	zval const_TYPE_FLOAT_value;
	ZVAL_LONG(&const_TYPE_FLOAT_value, 2);
	zend_string *const_TYPE_FLOAT_name = zend_string_init_interned("TYPE_FLOAT", sizeof("TYPE_FLOAT") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_FLOAT_name, &const_TYPE_FLOAT_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_FLOAT_name);

	zval const_TYPE_INT64_value;
	ZVAL_LONG(&const_TYPE_INT64_value, 3);
	zend_string *const_TYPE_INT64_name = zend_string_init_interned("TYPE_INT64", sizeof("TYPE_INT64") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_INT64_name, &const_TYPE_INT64_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_INT64_name);

	zval const_TYPE_UINT64_value;
	ZVAL_LONG(&const_TYPE_UINT64_value, 4);
	zend_string *const_TYPE_UINT64_name = zend_string_init_interned("TYPE_UINT64", sizeof("TYPE_UINT64") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_UINT64_name, &const_TYPE_UINT64_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_UINT64_name);

	/* In the protobuf encoding a negative value of this type is sign-extended to 64 bits and takes
	   ten varint bytes. */
	zval const_TYPE_INT32_value;
	ZVAL_LONG(&const_TYPE_INT32_value, 5);
	zend_string *const_TYPE_INT32_name = zend_string_init_interned("TYPE_INT32", sizeof("TYPE_INT32") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_INT32_name, &const_TYPE_INT32_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_INT32_name);

	zval const_TYPE_FIXED64_value;
	ZVAL_LONG(&const_TYPE_FIXED64_value, 6);
	zend_string *const_TYPE_FIXED64_name = zend_string_init_interned("TYPE_FIXED64", sizeof("TYPE_FIXED64") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_FIXED64_name, &const_TYPE_FIXED64_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_FIXED64_name);

	zval const_TYPE_FIXED32_value;
	ZVAL_LONG(&const_TYPE_FIXED32_value, 7);
	zend_string *const_TYPE_FIXED32_name = zend_string_init_interned("TYPE_FIXED32", sizeof("TYPE_FIXED32") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_FIXED32_name, &const_TYPE_FIXED32_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_FIXED32_name);

	zval const_TYPE_BOOL_value;
	ZVAL_LONG(&const_TYPE_BOOL_value, 8);
	zend_string *const_TYPE_BOOL_name = zend_string_init_interned("TYPE_BOOL", sizeof("TYPE_BOOL") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_BOOL_name, &const_TYPE_BOOL_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_BOOL_name);

	zval const_TYPE_STRING_value;
	ZVAL_LONG(&const_TYPE_STRING_value, 9);
	zend_string *const_TYPE_STRING_name = zend_string_init_interned("TYPE_STRING", sizeof("TYPE_STRING") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_STRING_name, &const_TYPE_STRING_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_STRING_name);

	/* The constant exists to complete the numbering; the plugin's plan_file() stops with an error
	   on a field or extension of this type. */
	zval const_TYPE_GROUP_value;
	ZVAL_LONG(&const_TYPE_GROUP_value, 10);
	zend_string *const_TYPE_GROUP_name = zend_string_init_interned("TYPE_GROUP", sizeof("TYPE_GROUP") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_GROUP_name, &const_TYPE_GROUP_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_GROUP_name);

	/* Fields of this type also need a class: the generator adds the nested message's class name to
	   the descriptor entry beside the type. */
	zval const_TYPE_MESSAGE_value;
	ZVAL_LONG(&const_TYPE_MESSAGE_value, 11);
	zend_string *const_TYPE_MESSAGE_name = zend_string_init_interned("TYPE_MESSAGE", sizeof("TYPE_MESSAGE") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_MESSAGE_name, &const_TYPE_MESSAGE_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_MESSAGE_name);

	zval const_TYPE_BYTES_value;
	ZVAL_LONG(&const_TYPE_BYTES_value, 12);
	zend_string *const_TYPE_BYTES_name = zend_string_init_interned("TYPE_BYTES", sizeof("TYPE_BYTES") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_BYTES_name, &const_TYPE_BYTES_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_BYTES_name);

	/* Related types are not contiguous (TYPE_UINT64 is 4, this is 13), so integer types cannot be
	   recognised by a numeric range. */
	zval const_TYPE_UINT32_value;
	ZVAL_LONG(&const_TYPE_UINT32_value, 13);
	zend_string *const_TYPE_UINT32_name = zend_string_init_interned("TYPE_UINT32", sizeof("TYPE_UINT32") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_UINT32_name, &const_TYPE_UINT32_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_UINT32_name);

	/* Travels as a varint like the plain integers, while the generator additionally records the
	   enum's class so that JSON can use the value names. */
	zval const_TYPE_ENUM_value;
	ZVAL_LONG(&const_TYPE_ENUM_value, 14);
	zend_string *const_TYPE_ENUM_name = zend_string_init_interned("TYPE_ENUM", sizeof("TYPE_ENUM") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_ENUM_name, &const_TYPE_ENUM_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_ENUM_name);

	zval const_TYPE_SFIXED32_value;
	ZVAL_LONG(&const_TYPE_SFIXED32_value, 15);
	zend_string *const_TYPE_SFIXED32_name = zend_string_init_interned("TYPE_SFIXED32", sizeof("TYPE_SFIXED32") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_SFIXED32_name, &const_TYPE_SFIXED32_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_SFIXED32_name);

	zval const_TYPE_SFIXED64_value;
	ZVAL_LONG(&const_TYPE_SFIXED64_value, 16);
	zend_string *const_TYPE_SFIXED64_name = zend_string_init_interned("TYPE_SFIXED64", sizeof("TYPE_SFIXED64") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_SFIXED64_name, &const_TYPE_SFIXED64_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_SFIXED64_name);

	/* Zigzag-encoded in protobuf: 0, -1, 1, -2 become 0, 1, 2, 3, so small negative numbers stay
	   short. Bytes written as TYPE_INT32 therefore decode to other numbers under this type. */
	zval const_TYPE_SINT32_value;
	ZVAL_LONG(&const_TYPE_SINT32_value, 17);
	zend_string *const_TYPE_SINT32_name = zend_string_init_interned("TYPE_SINT32", sizeof("TYPE_SINT32") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_SINT32_name, &const_TYPE_SINT32_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_SINT32_name);

	zval const_TYPE_SINT64_value;
	ZVAL_LONG(&const_TYPE_SINT64_value, 18);
	zend_string *const_TYPE_SINT64_name = zend_string_init_interned("TYPE_SINT64", sizeof("TYPE_SINT64") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_TYPE_SINT64_name, &const_TYPE_SINT64_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_TYPE_SINT64_name);

	/* Repeats the value of TYPE_SINT64 as a separate literal. Nothing links the two, so a new type
	   numbered 19 would need this raised as well. */
	zval const_MAX_FIELD_TYPE_value;
	ZVAL_LONG(&const_MAX_FIELD_TYPE_value, 18);
	zend_string *const_MAX_FIELD_TYPE_name = zend_string_init_interned("MAX_FIELD_TYPE", sizeof("MAX_FIELD_TYPE") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_MAX_FIELD_TYPE_name, &const_MAX_FIELD_TYPE_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_MAX_FIELD_TYPE_name);

	/* The one string constant of the class, which makes its ownership differ from the integers
	   above. */
	zval const_PHP_MESSAGE_OPTION_value;
	/* Allocated persistently, since the constant lives as long as the class. The reference passes
	   to the constant through the zval, which is why only the name is released afterwards. */
	zend_string *const_PHP_MESSAGE_OPTION_value_str = zend_string_init("php", strlen("php"), 1);
	ZVAL_STR(&const_PHP_MESSAGE_OPTION_value, const_PHP_MESSAGE_OPTION_value_str);
	zend_string *const_PHP_MESSAGE_OPTION_name = zend_string_init_interned("PHP_MESSAGE_OPTION", sizeof("PHP_MESSAGE_OPTION") - 1, 1);
	zend_declare_class_constant_ex(class_entry, const_PHP_MESSAGE_OPTION_name, &const_PHP_MESSAGE_OPTION_value, ZEND_ACC_PUBLIC, NULL);
	zend_string_release(const_PHP_MESSAGE_OPTION_name);

	return class_entry;
}

/* The parent must already be registered when this runs, because its members are inherited during
   the call. With a NULL parent the class would register without a base and could not be thrown. */
static zend_class_entry *register_class_KorvelInvalidByteSequenceException(zend_class_entry *class_entry_Exception)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelInvalidByteSequenceException", class_KorvelInvalidByteSequenceException_methods);
	class_entry = zend_register_internal_class_ex(&ce, class_entry_Exception);

	return class_entry;
}

/* Extends the given exception class with two protected fields describing where a decode failed.
   They back getOffset() and getFieldNumber(), and php_korvel_exception_set_position() records
   them. */
static zend_class_entry *register_class_KorvelInvalidProtocolBufferException(zend_class_entry *class_entry_Exception)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelInvalidProtocolBufferException", class_KorvelInvalidProtocolBufferException_methods);
	class_entry = zend_register_internal_class_ex(&ce, class_entry_Exception);

	/* -1 means no position is known; 0 would not do, being the offset of the first byte. The
	   properties are declared after registration so that they are added behind the ones inherited
	   from the parent. */
	zval property_offset_default_value;
	ZVAL_LONG(&property_offset_default_value, -1);
	zend_string *property_offset_name = zend_string_init("offset", sizeof("offset") - 1, 1);
	zend_declare_property_ex(class_entry, property_offset_name, &property_offset_default_value, ZEND_ACC_PROTECTED, NULL);
	/* The class holds its own reference to the property name, so this gives up just the local one. */
	zend_string_release(property_offset_name);

	/* Field numbers start at 1 in protobuf, so -1 cannot be mistaken for a real field. */
	zval property_fieldNumber_default_value;
	ZVAL_LONG(&property_fieldNumber_default_value, -1);
	zend_string *property_fieldNumber_name = zend_string_init("fieldNumber", sizeof("fieldNumber") - 1, 1);
	zend_declare_property_ex(class_entry, property_fieldNumber_name, &property_fieldNumber_default_value, ZEND_ACC_PROTECTED, NULL);
	zend_string_release(property_fieldNumber_name);

	return class_entry;
}

/* Adds nothing to its parent but a distinct type, so PHP code can catch this failure apart from
   the other two exceptions. */
static zend_class_entry *register_class_KorvelUninitializedMessageException(zend_class_entry *class_entry_Exception)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelUninitializedMessageException", class_KorvelUninitializedMessageException_methods);
	class_entry = zend_register_internal_class_ex(&ce, class_entry_Exception);

	return class_entry;
}

/* Takes no parent and goes through the interface call, which sets the interface flag on the class.
   The flag matters for the method table: the engine accepts a static abstract method from an
   internal interface but not from an ordinary internal class. */
static zend_class_entry *register_class_KorvelDescribable(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelDescribable", class_KorvelDescribable_methods);
	class_entry = zend_register_internal_interface(&ce);

	return class_entry;
}

/* Kept apart from KorvelDescribable so that type checks can tell an enum class from a message
   class. */
static zend_class_entry *register_class_KorvelEnumDescribable(void)
{
	zend_class_entry ce, *class_entry;

	INIT_CLASS_ENTRY(ce, "KorvelEnumDescribable", class_KorvelEnumDescribable_methods);
	class_entry = zend_register_internal_interface(&ce);

	return class_entry;
}
