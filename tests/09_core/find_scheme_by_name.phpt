--TEST--
Message core: fields are found by their lower-cased name exactly, mixed-case ones also in any letter case
--EXTENSIONS--
korvel
--FILE--
<?php
require __DIR__ . '/core.inc';
// "Foo" and "foo" share the lower-cased name: lookups by name stop at the first of them.
class Names extends KorvelMessage
{
    protected $user_id, $UserId, $HTTPCode, $Foo, $foo, $x2;

    public static function getDescriptor()
    {
        static $d;
        return $d ??= core_descriptor('Names', [
            1 => core_field('user_id', Korvel::TYPE_INT32),
            2 => core_field('UserId', Korvel::TYPE_INT32),
            3 => core_field('HTTPCode', Korvel::TYPE_INT32),
            4 => core_field('Foo', Korvel::TYPE_INT32),
            5 => core_field('foo', Korvel::TYPE_INT32),
            6 => core_field('x2', Korvel::TYPE_INT32),
        ]);
    }

    // The property that holds a non-null value, or "-".
    public function written(): string
    {
        $set = array_keys(array_filter(get_object_vars($this), fn($v) => $v !== null));
        return $set ? implode(',', $set) : '-';
    }
}

$names = ['user_id', 'USER_ID', 'userId', 'userid', 'UserId', 'USERID', 'uSeRiD', 'httpcode', 'HttpCode',
    'HTTPCODE', 'http_code', 'foo', 'Foo', 'FOO', 'x2', 'X2', "x2\0tail", "user_id\0", '', 'user_id '];
echo "name | set | clear | constructor params\n";
foreach ($names as $name) {
    $cells = [];
    $m = new Names();
    try {
        $m->set($name, 1);
        $cells[] = $m->written();
    } catch (InvalidArgumentException $e) {
        $cells[] = $e->getMessage();
    }
    $m = new Names(['user_id' => 1, 'UserId' => 1, 'HTTPCode' => 1, 'Foo' => 1, 'x2' => 1]);
    try {
        $m->clear($name);
        $cells[] = 'left ' . $m->written();
    } catch (InvalidArgumentException $e) {
        $cells[] = $e->getMessage();
    }
    try {
        $cells[] = (new Names([$name => 1]))->written();
    } catch (InvalidArgumentException $e) {
        $cells[] = $e->getMessage();
    }
    echo json_encode($name), ' | ', implode(' | ', $cells), "\n";
}

echo "clearAll clears both fields that share a lower-cased name:\n";
$m = new Names();
(function () {
    $this->Foo = 1;
    $this->foo = 2;
})->call($m);
$m->clearAll();
echo $m->written(), "\n";
?>
--EXPECT--
name | set | clear | constructor params
"user_id" | user_id | left UserId,HTTPCode,Foo,x2 | user_id
"USER_ID" | USER_ID does not find | USER_ID does not find | USER_ID does not find
"userId" | UserId | left user_id,HTTPCode,Foo,x2 | UserId
"userid" | UserId | left user_id,HTTPCode,Foo,x2 | UserId
"UserId" | UserId | left user_id,HTTPCode,Foo,x2 | UserId
"USERID" | UserId | left user_id,HTTPCode,Foo,x2 | UserId
"uSeRiD" | UserId | left user_id,HTTPCode,Foo,x2 | UserId
"httpcode" | HTTPCode | left user_id,UserId,Foo,x2 | HTTPCode
"HttpCode" | HTTPCode | left user_id,UserId,Foo,x2 | HTTPCode
"HTTPCODE" | HTTPCode | left user_id,UserId,Foo,x2 | HTTPCode
"http_code" | http_code does not find | http_code does not find | http_code does not find
"foo" | Foo | left user_id,UserId,HTTPCode,x2 | Foo
"Foo" | Foo | left user_id,UserId,HTTPCode,x2 | Foo
"FOO" | Foo | left user_id,UserId,HTTPCode,x2 | Foo
"x2" | x2 | left user_id,UserId,HTTPCode,Foo | x2
"X2" | X2 does not find | X2 does not find | X2 does not find
"x2\u0000tail" | x2 | left user_id,UserId,HTTPCode,Foo | x2
"user_id\u0000" | user_id | left UserId,HTTPCode,Foo,x2 | user_id
"" |  does not find |  does not find |  does not find
"user_id " | user_id  does not find | user_id  does not find | user_id  does not find
clearAll clears both fields that share a lower-cased name:
-
