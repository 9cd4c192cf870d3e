#include "reports/scriptsession.h"

#include "reports/enginedisposal.h"
#include "reports/scriptbridge.h"

#include <QJSEngine>
#include <QJSValue>

namespace KELVOR {

namespace {

// The engine's routines that make, in one step it cannot interrupt, a block whose size the
// script names ask the bridge first when it is large (two bytes a character, sixteen an
// array element, sixty-four a text split into characters); a block that does not fit under
// the memory bound stops the code. Binary buffers, which reports have no use for, are taken
// away: each is such a block.
const QString &limitsPrelude()
{
    static const QString text = QStringLiteral(
        "(function(global, reserve, define, call) {\n"
        "  var count = function(n) { n = Number(n); return n > 0 ? n : 0; };\n"
        "  var guard = function(proto, name, bytes) {\n"
        "    var original = proto[name];\n"
        "    define(proto, name, { writable: true, configurable: true, enumerable: false,\n"
        "      value: function() {\n"
        "        var size = bytes(this, arguments);\n"
        "        if (size > 1048576)\n"
        "          reserve(size);\n"
        "        return call(original, this, ...arguments);\n"
        "      } });\n"
        "  };\n"
        "  guard(String.prototype, 'repeat', function(s, a) { return 2 * String(s).length * count(a[0]); });\n"
        "  guard(String.prototype, 'padStart', function(s, a) { return 2 * count(a[0]); });\n"
        "  guard(String.prototype, 'padEnd', function(s, a) { return 2 * count(a[0]); });\n"
        "  guard(String.prototype, 'split', function(s, a) { return a[0] === '' ? 64 * String(s).length : 0; });\n"
        "  guard(Array.prototype, 'fill', function(o, a) { return 16 * count(o.length); });\n"
        "  ['ArrayBuffer', 'SharedArrayBuffer', 'DataView', 'Atomics', 'Int8Array', 'Uint8Array',\n"
        "   'Uint8ClampedArray', 'Int16Array', 'Uint16Array', 'Int32Array', 'Uint32Array', 'Float32Array',\n"
        "   'Float64Array'].forEach(function(name) { delete global[name]; });\n"
        "})(this, private_bridge.reserve, Object.defineProperty, Function.prototype.call.bind(Function.prototype.call));\n\n");
    return text;
}

// The functions every code tag can call: the report language's own five (addDataRow
// escapes every quote of its label and value, so that the row stays XML; print, query and
// the query function are set inside the closure below) and, as the value of the whole
// text, the factory of the views through which scripts reach the campaign. The closure
// keeps the native bridge's methods: the script never holds the bridge, nor any object of
// the campaign, and what it does to the global objects afterwards cannot reach a view's
// object. A view and its functions are frozen, so that the tags of a document, which share
// the views, cannot pass anything to each other through them.
const QString &prelude()
{
    static const QString text = limitsPrelude() + QStringLiteral(
        "function tr(a) { return query('Strings.tr(\"' + a + '\")', parser); }\n\n"
        "function formatCurrency(a) { return query('Campaign.FormatCurrency(\"' + a + '\")'); }\n\n"
        "function addDataRow(a, b, c, d) {  if (d == undefined) d = '#004586';   "
        "print('<row id=\"' + a + '\" label=\\'' + b.replace(/'/g, \"&apos;\") + '\\' value=\"' "
        "+ c.replace(/\"/g, \"&quot;\") + '\" color=\"' + d + '\" />'); }\n\n"
        // Methods taken once from the bridge keep it: looking one up on every call would
        // make a new function object each time. The query function answers only when
        // handed the parser's view, the first view made, and nothing more; it checks that
        // here, where it costs no conversion, and leaves the answering to the bridge.
        // query(a) asks private_query(a, parser); while both are still these, it asks the
        // bridge itself, sparing the call and the list of further arguments that a report
        // asking for every order would pay on each of its queries.
        // print(a) adds a to content as + does. The engine keeps a text built with + as
        // its pieces until it is read, so a page printed row by row would hold every piece
        // of every row until the end, and each collection would walk them all; a printed
        // text is made whole first, by the text concat taken here, out of the script's reach.
        // Both are made by the Function constructor, as the code of a tag is: a function
        // made there reads the globals through the engine's global lookups, which keep
        // where they found a name, while one written inside this closure would look each
        // name up along its scopes on every call. What they keep of the closure they take
        // as arguments.
        "var private_query;\n"
        "var query;\n"
        "var print;\n"
        "(function(ask, call, freeze, create, whole, compile) {\n"
        "  print = compile('whole',\n"
        "    'return function(a) { content += typeof a === \"string\" ? whole(a) : a; };')(whole);\n"
        "  var parserView = {};\n"
        "  var checked = function(a, p, ...more) {\n"
        "    return p === parserView && more.length == 0 ? ask(a) : '';\n"
        "  };\n"
        "  private_query = checked;\n"
        "  var asking = compile('ask', 'checked', 'parserView', 'return function(a) {\\n'\n"
        "    + '  return private_query === checked && parser === parserView ? ask(a) : private_query(a, parser);\\n'\n"
        "    + '};');\n"
        "  query = asking(ask, checked, parserView);\n"
        "  return function(handle, names, className) {\n"
        "    var view = create(null);\n"
        "    for (var i = 0; i < names.length; ++i)\n"
        "      view[names[i]] = (function(name) {\n"
        "        return freeze((...args) => call(handle, name, args));\n"
        "      })(names[i]);\n"
        "    view.toString = freeze(() => className);\n"
        "    view.private_handle = handle;\n"
        "    freeze(view);\n"
        "    if (handle == 0) {\n"
        "      parserView = view;\n"
        "      query = asking(ask, checked, view);\n"
        "    }\n"
        "    return view;\n"
        "  };\n"
        "})(private_bridge.query, private_bridge.call, Object.freeze, Object.create,\n"
        "   Function.prototype.call.bind(String.prototype.concat), Function);\n");
    return text;
}


// Evaluated once the prelude has run and the bridge has set the globals: remembers what the
// global object and the standard objects hold (every object their properties and
// prototypes lead to, and those that only iterators and generators lead to), and gives the
// function that puts it back after a tag: properties a tag added are deleted, those it
// replaced or deleted are defined again, prototypes it changed are set back. The function
// answers whether everything is as remembered; it uses only what it took here, so nothing
// a tag replaced takes part in it.
//
// The global object, where a tag's definitions land, is compared property by property,
// attributes included. The standard objects are compared more cheaply, as a tag runs
// after every tag: the names of their properties, the values of their data properties and
// the functions of their accessors; what that misses (only a property's attributes
// changed, or a data property turned into an accessor that answers the same value) stays.
// Frozen objects (the views of the campaign) cannot change, and the standard functions
// that are no constructors (Math.max, Array.prototype.map, ...) hold nothing a report
// would change: neither is looked at.
const QString &scopeKeeper()
{
    static const QString text = QStringLiteral(
        "(function(global) {\n"
        "  var ownKeys = Reflect.ownKeys, describe = Reflect.getOwnPropertyDescriptor, define = Reflect.defineProperty,\n"
        "      remove = Reflect.deleteProperty, prototypeOf = Reflect.getPrototypeOf, setPrototypeOf = Reflect.setPrototypeOf,\n"
        "      isExtensible = Reflect.isExtensible, isFrozen = Object.isFrozen, create = Object.create, same = Object.is,\n"
        "      has = Function.prototype.call.bind(Set.prototype.has);\n"
        // Descriptors without a prototype: defining one reads nothing a tag may have put on
        // Object.prototype.
        "  var bare = function(d) {\n"
        "    var b = create(null);\n"
        "    if ('value' in d) { b.value = d.value; b.writable = d.writable; } else { b.get = d.get; b.set = d.set; }\n"
        "    b.enumerable = d.enumerable; b.configurable = d.configurable;\n"
        "    return b;\n"
        "  };\n"
        "  var pending = [global];\n"
        "  ['[][Symbol.iterator]()', \"''[Symbol.iterator]()\", 'new Map()[Symbol.iterator]()',\n"
        "   'new Set()[Symbol.iterator]()', '/a/[Symbol.matchAll](\"a\")', '(function*() {})', '(function*() {})()',\n"
        "   '(async function() {})', '(async function*() {})', '(async function*() {})()'].forEach(function(source) {\n"
        "    try { pending.push(prototypeOf(Function('return ' + source)())); } catch (e) {}\n"
        "  });\n"
        "  var records = [], seen = new Set();\n"
        "  while (pending.length > 0) {\n"
        "    var o = pending.pop();\n"
        "    if (o === null || (typeof o !== 'object' && typeof o !== 'function') || seen.has(o))\n"
        "      continue;\n"
        "    seen.add(o);\n"
        "    var keys = ownKeys(o), descriptors = [], accessors = [];\n"
        "    for (var k = 0; k < keys.length; ++k) {\n"
        "      var d = describe(o, keys[k]);\n"
        "      descriptors.push(bare(d));\n"
        "      accessors.push(!('value' in d));\n"
        "      pending.push(d.value, d.get, d.set);\n"
        "    }\n"
        "    pending.push(prototypeOf(o));\n"
        "    var plainFunction = typeof o === 'function' && keys.length === 2 && descriptors[0].configurable\n"
        "        && (keys[0] === 'length' || keys[0] === 'name') && (keys[1] === 'length' || keys[1] === 'name');\n"
        "    if (isFrozen(o) || plainFunction)\n"
        "      continue;\n"
        "    var r = create(null);\n"
        "    r.object = o; r.prototype = prototypeOf(o); r.extensible = isExtensible(o); r.exact = o === global;\n"
        "    r.keys = keys; r.names = new Set(keys); r.descriptors = descriptors; r.accessors = accessors;\n"
        // Object.prototype first: once it is whole, the other descriptors read as they should.
        "    if (o === Object.prototype)\n"
        "      records.unshift(r);\n"
        "    else\n"
        "      records.push(r);\n"
        "  }\n"
        "  return function() {\n"
        "    var whole = true;\n"
        "    for (var i = 0; i < records.length; ++i) {\n"
        "      var r = records[i], o = r.object, keys = r.keys, descriptors = r.descriptors, k;\n"
        "      var now = ownKeys(o);\n"
        "      var unchanged = now.length === keys.length;\n"
        "      for (k = 0; unchanged && k < now.length; ++k)\n"
        "        unchanged = now[k] === keys[k];\n"
        "      if (!unchanged) {\n"
        "        for (k = 0; k < now.length; ++k)\n"
        "          if (!has(r.names, now[k]) && !remove(o, now[k]))\n"
        "            whole = false;\n"
        "      }\n"
        "      var exact = r.exact || !unchanged;\n"
        "      for (k = 0; k < keys.length; ++k) {\n"
        "        var was = descriptors[k];\n"
        "        if (!exact && !r.accessors[k]) {\n"
        "          if (!same(o[keys[k]], was.value))\n"
        "            whole = define(o, keys[k], was) && whole;\n"
        "          continue;\n"
        "        }\n"
        "        var is = describe(o, keys[k]);\n"
        "        if (is === undefined || !same(was.value, is.value) || was.get !== is.get || was.set !== is.set\n"
        "            || was.writable !== is.writable || was.enumerable !== is.enumerable\n"
        "            || was.configurable !== is.configurable)\n"
        "          whole = define(o, keys[k], was) && whole;\n"
        "      }\n"
        "      if (prototypeOf(o) !== r.prototype)\n"
        "        whole = setPrototypeOf(o, r.prototype) && whole;\n"
        "      if (isExtensible(o) !== r.extensible)\n"
        "        whole = false;\n"
        "    }\n"
        "    return whole;\n"
        "  };\n"
        "})(this)");
    return text;
}

/** The engine's message for code that does not compile. The code is compiled once more
 *  as a program behind a throw, which gives the engine's detailed message and line and
 *  runs nothing of it. */
QString syntaxError(QJSEngine &p_engine, const QString &p_code, const QJSValue &p_failure)
{
    const QJSValue detailed = p_engine.evaluate(QStringLiteral("throw 0;\n") + p_code, QString(), 0);
    if (detailed.isError() && detailed.errorType() == QJSValue::SyntaxError)
        return QStringLiteral("%1 (line %2)")
            .arg(detailed.toString())
            .arg(detailed.property(QStringLiteral("lineNumber")).toInt());
    return p_failure.toString();
}

} // namespace

struct ScriptSession::Engine
{
    explicit Engine(ZOVParser &p_parser)
        : engine(std::make_unique<QJSEngine>())
        , bridge(std::make_unique<ScriptBridge>(*engine, p_parser))
    {
    }

    /** Lets go of everything that refers to the engine, then of the engine itself. */
    void dispose(EngineDisposal &p_disposal)
    {
        global = compile = restore = QJSValue();
        bridge.reset();
        p_disposal.dispose(std::move(engine));
    }

    std::unique_ptr<QJSEngine> engine;
    std::unique_ptr<ScriptBridge> bridge;
    QJSValue global;
    /** The Function constructor as the prelude left it: every tag is compiled with it. */
    QJSValue compile;
    /** Puts the scope back after a tag (`scopeKeeper`). */
    QJSValue restore;
};

ScriptSession::ScriptSession(ZOVParser &p_parser, EngineDisposal &p_disposal, QObject *p_campaign,
                             QDeadlineTimer p_deadline, qint64 p_memoryLimit)
    : m_parser(p_parser)
    , m_disposal(p_disposal)
    , m_campaign(p_campaign)
    , m_watchdog([this] { interrupt(); }, p_deadline, p_memoryLimit)
{
}

ScriptSession::~ScriptSession()
{
    m_watchdog.finish();
    dropEngine();
}

void ScriptSession::interrupt()
{
    std::lock_guard lock(m_mutex);
    m_interrupted = true;
    if (m_engine)
        m_engine->engine->setInterrupted(true);
}

ScriptSession::Failure ScriptSession::check()
{
    switch (m_watchdog.check()) {
    case ScriptWatchdog::Stop::Time:
        return Failure::Time;
    case ScriptWatchdog::Stop::Memory:
        return Failure::Memory;
    case ScriptWatchdog::Stop::None:
        break;
    }
    std::lock_guard lock(m_mutex);
    return m_interrupted ? Failure::Interrupted : Failure::None;
}

bool ScriptSession::makeEngine(QString &p_error)
{
    auto made = std::make_unique<Engine>(m_parser);
    {
        std::lock_guard lock(m_mutex);
        if (m_interrupted)
            made->engine->setInterrupted(true);
        m_engine = std::move(made);
    }
    Engine &engine = *m_engine;
    if (!engine.bridge->setUp(prelude(), m_campaign, p_error))
        return false;
    engine.bridge->setWatchdog(&m_watchdog);
    engine.global = engine.engine->globalObject();
    engine.global.setProperty(QStringLiteral("content"), QString());
    engine.compile = engine.global.property(QStringLiteral("Function"));
    engine.restore = engine.engine->evaluate(scopeKeeper());
    if (!engine.restore.isCallable()) {
        p_error = engine.restore.toString();
        return false;
    }
    return true;
}

void ScriptSession::dropEngine()
{
    std::unique_ptr<Engine> dropped;
    {
        std::lock_guard lock(m_mutex);
        dropped = std::move(m_engine);
    }
    if (dropped)
        dropped->dispose(m_disposal);
}

ScriptSession::Outcome ScriptSession::run(const QString &p_code)
{
    Outcome outcome;
    if ((outcome.failure = check()) != Failure::None)
        return outcome;
    if (!m_engine && !makeEngine(outcome.message)) {
        dropEngine();
        // Stopped while it was made, or the prelude failed.
        outcome.failure = check();
        if (outcome.failure == Failure::None)
            outcome.failure = Failure::SetUp;
        return outcome;
    }
    bool whole = false;
    {
        Engine &engine = *m_engine;
        const QJSValue function = engine.compile.callAsConstructor({QJSValue(p_code)});
        if (function.isError()) {
            if ((outcome.failure = check()) == Failure::None) {
                outcome.failure = Failure::Syntax;
                outcome.message = syntaxError(*engine.engine, p_code, function);
            }
            return outcome;
        }
        // An exception just ends the tag: what it printed until then is its output.
        function.call();
        if ((outcome.failure = check()) != Failure::None)
            return outcome;
        outcome.output = engine.global.property(QStringLiteral("content")).toString();
        // The printed text leaves the engine before its scope is put back, where it would
        // be compared, and so hashed whole, with the empty text it started as.
        engine.global.setProperty(QStringLiteral("content"), QString());
        const QJSValue restored = engine.restore.call();
        whole = restored.isBool() && restored.toBool();
    }
    // Something the tag did cannot be undone (or it was stopped while it was undone): the
    // next tag gets a new engine.
    if (!whole)
        dropEngine();
    return outcome;
}

} // namespace KELVOR
