#include "analysis/joint_file.h"

#include "analysis/strict_json.h"
#include "base/file_save.h"
#include "base/number_format.h"
#include "base/table_reader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>

#include <cmath>
#include <functional>
#include <tuple>

namespace torvex {

QString jointFileSuffix() { return QStringLiteral("torvexjoint"); }

const QStringList &tighteningMethodKeys()
{
    static const QStringList keys{QStringLiteral("feel"),
                                  QStringLiteral("torqueWrenchDry"),
                                  QStringLiteral("torqueWrenchLubricated"),
                                  QStringLiteral("turnOfNut"),
                                  QStringLiteral("hydraulicTensioner"),
                                  QStringLiteral("loadIndicatingWasher"),
                                  QStringLiteral("ultrasonic"),
                                  QStringLiteral("boltElongation"),
                                  QStringLiteral("strainGauge")};
    return keys;
}

namespace {

// A file bigger than this is no joint anybody typed or saved.
constexpr int kMaxLayers = 100;

QString jsonText(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::String: return v.toString();
    case QJsonValue::Double: return formatMessageNumber(v.toDouble());
    case QJsonValue::Bool: return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null: return QStringLiteral("null");
    case QJsonValue::Array: return QStringLiteral("[...]");
    case QJsonValue::Object: return QStringLiteral("{...}");
    case QJsonValue::Undefined: break;
    }
    return QString();
}

// Reads one JSON object strictly: every key it holds must be asked for, in the type asked.
// The first fault is kept and every later read gives nothing.
class Reader {
public:
    Reader(const QJsonObject &o, QString path, std::optional<AnalysisError> &error) : m_o(o), m_path(std::move(path)), m_error(error) {}

    QString key(const QString &k) const { return m_path.isEmpty() ? k : m_path + QLatin1Char('.') + k; }
    bool has(const QString &k) const { return m_o.contains(k); }
    bool failed() const { return m_error.has_value(); }
    void fail(const QString &k, const QJsonValue &v, const QString &what)
    {
        if (!m_error)
            m_error = AnalysisError{key(k), v.isUndefined() ? QString() : jsonText(v), what};
    }

    // The value at `k`, which counts as asked for: nothing after an earlier fault, nor where
    // the key is absent (a fault of its own where it is required). The typed reads below check
    // what it holds.
    std::optional<QJsonValue> value(const QString &k, bool required = false)
    {
        m_asked.insert(k);
        if (failed())
            return std::nullopt;
        const QJsonValue v = m_o.value(k);
        if (v.isUndefined()) {
            if (required)
                fail(k, v, QStringLiteral("is missing"));
            return std::nullopt;
        }
        return v;
    }

    // The value at `k` as `convert` makes it, where `accept` takes what it holds; else the
    // fault `what` ("must be a number"). One read for every type below.
    template <typename Accept, typename Convert>
    auto typed(const QString &k, bool required, Accept accept, const QString &what, Convert convert)
        -> std::optional<decltype(convert(QJsonValue()))>
    {
        const std::optional<QJsonValue> found = value(k, required);
        if (!found)
            return std::nullopt;
        if (!accept(*found)) {
            fail(k, *found, what);
            return std::nullopt;
        }
        return convert(*found);
    }

    // A number of any size: its bounds are jointSpecFault's, one check for the file and the
    // Joint Analysis window.
    std::optional<double> number(const QString &k, bool required = false)
    {
        return typed(
            k, required, [](const QJsonValue &v) { return v.isDouble() && std::isfinite(v.toDouble()); },
            QStringLiteral("must be a number"), [](const QJsonValue &v) { return v.toDouble(); });
    }
    std::optional<int> integer(const QString &k, int low, int high)
    {
        return typed(
            k, false,
            [low, high](const QJsonValue &v) {
                const double x = v.toDouble(std::nan(""));
                return v.isDouble() && x == std::floor(x) && x >= low && x <= high;
            },
            QStringLiteral("must be a whole number from %1 to %2").arg(low).arg(high),
            [](const QJsonValue &v) { return int(v.toDouble()); });
    }
    std::optional<QString> text(const QString &k, bool required = false)
    {
        return typed(k, required, std::mem_fn(&QJsonValue::isString), QStringLiteral("must be a text"),
                     [](const QJsonValue &v) { return v.toString(); });
    }
    // One of `words`, giving its index.
    std::optional<int> choice(const QString &k, const QStringList &words)
    {
        const auto t = text(k);
        if (!t)
            return std::nullopt;
        const int i = words.indexOf(*t);
        if (i < 0) {
            QStringList quoted;
            for (const QString &w : words)
                quoted << QLatin1Char('"') + w + QLatin1Char('"');
            fail(k, *t, QStringLiteral("must be one of %1").arg(quoted.join(QStringLiteral(", "))));
            return std::nullopt;
        }
        return i;
    }
    std::optional<QJsonObject> object(const QString &k)
    {
        return typed(k, false, std::mem_fn(&QJsonValue::isObject), QStringLiteral("must be an object"),
                     [](const QJsonValue &v) { return v.toObject(); });
    }
    std::optional<QJsonArray> array(const QString &k)
    {
        return typed(k, false, std::mem_fn(&QJsonValue::isArray), QStringLiteral("must be a list"),
                     [](const QJsonValue &v) { return v.toArray(); });
    }
    // Every key of the object was asked for; the first other one is refused.
    void finish()
    {
        if (failed())
            return;
        for (auto it = m_o.begin(); it != m_o.end(); ++it)
            if (!m_asked.contains(it.key())) {
                m_error = AnalysisError{key(it.key()), jsonText(it.value()), QStringLiteral("is no key of a joint file here")};
                return;
            }
    }

private:
    QJsonObject m_o;
    QString m_path;
    std::optional<AnalysisError> &m_error;
    QSet<QString> m_asked;
};

const QStringList kKinds{QStringLiteral("bolt"), QStringLiteral("cap screw")};
const QStringList kHeads{QStringLiteral("hex"), QStringLiteral("socket")};
const QStringList kNuts{QStringLiteral("hex"), QStringLiteral("heavy hex"), QStringLiteral("iso 4032")};
const QStringList kMethods{QStringLiteral("shigley"), QStringLiteral("vdi2230")};
const QStringList kModels{QStringLiteral("frustum"), QStringLiteral("wileman"), QStringLiteral("vdi")};
const QStringList kRoughness{QStringLiteral("rz10"), QStringLiteral("rz40"), QStringLiteral("rz160")};
const QStringList kLoads{QStringLiteral("axial"), QStringLiteral("transverse")};
const QStringList kCriteria{QStringLiteral("vdi2230"), QStringLiteral("shigley"), QStringLiteral("nasa5020b")};
// In the order of UnitSystem.
const QStringList kUnits{QStringLiteral("inch"), QStringLiteral("metric")};
const QStringList kShearPlanes{QStringLiteral("threads"), QStringLiteral("shank")};
const QStringList kTransverseLoads{QStringLiteral("static"), QStringLiteral("alternating")};

// `withExpansion`: a clamped layer's expansion counts in the preload's change with
// temperature; the tapped part's does not, so there the key is refused as unknown.
std::optional<LayerSpec> readLayer(const QJsonValue &value, const QString &path, std::optional<AnalysisError> &error,
                                   bool withExpansion)
{
    if (!value.isObject()) {
        if (!error)
            error = AnalysisError{path, jsonText(value), QStringLiteral("must be an object")};
        return std::nullopt;
    }
    Reader r(value.toObject(), path, error);
    LayerSpec layer;
    if (auto t = r.number(QStringLiteral("thickness"), true))
        layer.thickness = *t;
    if (auto m = r.text(QStringLiteral("material")))
        layer.material = *m;
    layer.modulus = r.number(QStringLiteral("modulus"));
    if (withExpansion)
        layer.expansion = r.number(QStringLiteral("expansion"));
    if (!r.failed() && layer.material.isEmpty() == !layer.modulus)
        r.fail(layer.modulus ? QStringLiteral("material") : QStringLiteral("modulus"), QJsonValue(QJsonValue::Undefined),
               layer.modulus ? QStringLiteral("stands beside a modulus: give one of them") : QStringLiteral("is missing (or a material)"));
    r.finish();
    if (r.failed())
        return std::nullopt;
    return layer;
}

} // namespace

void JointSpec::Service::shareTotals()
{
    // Shared equally, as Shigley's examples share a cover's load among its bolts.
    if (axialTotal)
        axialMax = *axialTotal / bolts;
    if (axialMinTotal)
        axialMin = *axialMinTotal / bolts;
    if (transverseTotal)
        transverse = *transverseTotal / bolts;
}

namespace {

// "torvex" and "version": a joint file of a version this program reads.
void readFileKind(Reader &top, const QJsonObject &root)
{
    if (const auto kind = top.text(QStringLiteral("torvex"), true); kind && *kind != QLatin1String("joint"))
        top.fail(QStringLiteral("torvex"), *kind, QStringLiteral("must be \"joint\""));
    if (!top.failed()) {
        const QJsonValue v = root.value(QStringLiteral("version"));
        if (v.isUndefined())
            top.fail(QStringLiteral("version"), v, QStringLiteral("is missing"));
        else if (!v.isDouble() || v.toDouble() != std::floor(v.toDouble()) || v.toDouble() < 1)
            top.fail(QStringLiteral("version"), v, QStringLiteral("must be a whole number from 1"));
        else if (v.toDouble() > kJointFileVersion)
            top.fail(QStringLiteral("version"), v,
                     QStringLiteral("is newer than this program reads (%1): the file comes from a later TORVEX").arg(kJointFileVersion));
        top.integer(QStringLiteral("version"), 1, kJointFileVersion);
    }
}

// "bolt": the bolt's material, kind, head, length and stiffness, its nut (a through bolt's only).
void readBolt(const QJsonObject &o, JointSpec &spec, std::optional<AnalysisError> &error)
{
    Reader r(o, QStringLiteral("bolt"), error);
    if (auto m = r.text(QStringLiteral("material"), true))
        spec.bolt.material = *m;
    if (auto k = r.choice(QStringLiteral("kind"), kKinds))
        spec.bolt.kind = static_cast<BoltKind>(*k);
    if (auto h = r.choice(QStringLiteral("head"), kHeads))
        spec.bolt.head = static_cast<HeadType>(*h);
    spec.bolt.stiffness = r.number(QStringLiteral("stiffness"));
    if (auto l = r.number(QStringLiteral("length"), !spec.bolt.stiffness))
        spec.bolt.length = *l;
    spec.bolt.threadLength = r.number(QStringLiteral("threadLength"));
    spec.bolt.modulus = r.number(QStringLiteral("modulus"));
    spec.bolt.expansion = r.number(QStringLiteral("expansion"));
    if (auto n = r.choice(QStringLiteral("nut"), kNuts))
        spec.bolt.nut = static_cast<NutKind>(*n);
    spec.bolt.nutHeight = r.number(QStringLiteral("nutHeight"));
    // A cap screw has no nut: a nut given for one would be read and left unused.
    if (spec.bolt.kind == BoltKind::CapScrew)
        for (const char *k : {"nut", "nutHeight"})
            if (r.has(QLatin1String(k)) && !r.failed())
                r.fail(QLatin1String(k), o.value(QLatin1String(k)), QStringLiteral("belongs to a through bolt: a cap screw has no nut"));
    spec.bolt.shearStrength = r.number(QStringLiteral("shearStrength"));
    r.finish();
}

// "members": the clamped layers head down (or their stiffness), the tapped part and the model.
void readMembers(const QJsonObject &o, JointSpec &spec, std::optional<AnalysisError> &error)
{
    Reader r(o, QStringLiteral("members"), error);
    if (auto m = r.choice(QStringLiteral("model"), kModels))
        spec.members.model = static_cast<MemberModel>(*m);
    if (auto a = r.number(QStringLiteral("coneAngle")))
        spec.members.coneAngle = *a;
    spec.members.bearingDia = r.number(QStringLiteral("bearingDia"));
    spec.members.holeDia = r.number(QStringLiteral("holeDia"));
    spec.members.outerDia = r.number(QStringLiteral("outerDia"));
    spec.members.supportDia = r.number(QStringLiteral("supportDia"));
    spec.members.stiffness = r.number(QStringLiteral("stiffness"));
    if (auto layers = r.array(QStringLiteral("layers"))) {
        if (layers->size() > kMaxLayers)
            r.fail(QStringLiteral("layers"), *layers, QStringLiteral("holds more than %1 layers").arg(kMaxLayers));
        for (int i = 0; i < layers->size() && !r.failed(); ++i)
            if (auto l = readLayer(layers->at(i), r.key(QStringLiteral("layers[%1]").arg(i + 1)), error, true))
                spec.members.layers.push_back(*l);
    } else if (!r.failed() && !spec.members.stiffness) {
        r.fail(QStringLiteral("layers"), QJsonValue(QJsonValue::Undefined), QStringLiteral("is missing"));
    }
    if (r.has(QStringLiteral("tapped"))) {
        r.object(QStringLiteral("tapped")); // only its type; readLayer says the rest
        if (!r.failed())
            spec.members.tapped = readLayer(o.value(QStringLiteral("tapped")), r.key(QStringLiteral("tapped")), error, false);
    }
    r.finish();
}

// "preload": exactly one of a value, a share of the proof load or a torque, and what belongs to it.
void readPreload(const QJsonObject &o, JointSpec &spec, std::optional<AnalysisError> &error)
{
    Reader r(o, QStringLiteral("preload"), error);
    auto &p = spec.preload;
    const int given = int(r.has(QStringLiteral("value"))) + int(r.has(QStringLiteral("proofShare"))) + int(r.has(QStringLiteral("torque")));
    if (given != 1)
        r.fail(QStringLiteral("value"), QJsonValue(QJsonValue::Undefined),
               QStringLiteral("give exactly one of preload.value, preload.proofShare, preload.torque"));
    if (auto v = r.number(QStringLiteral("value"))) {
        p.source = PreloadSource::Value;
        p.value = *v;
    }
    if (auto v = r.number(QStringLiteral("proofShare"))) {
        p.source = PreloadSource::ProofShare;
        p.proofShare = *v;
    }
    if (auto v = r.number(QStringLiteral("torque"))) {
        p.source = PreloadSource::Torque;
        p.torque = *v;
    }
    const bool torque = p.source == PreloadSource::Torque;
    if (!torque)
        for (const char *k : {"nutFactor", "nutFactorMin", "nutFactorMax", "tolerance", "variation", "headFriction"})
            if (r.has(QLatin1String(k)) && !r.failed())
                r.fail(QLatin1String(k), o.value(QLatin1String(k)), QStringLiteral("belongs to a preload from a torque"));
    if (torque && r.has(QStringLiteral("tighteningFactor")) && !r.failed())
        r.fail(QStringLiteral("tighteningFactor"), o.value(QStringLiteral("tighteningFactor")),
               QStringLiteral("belongs to a given preload; a torque's scatter comes from its method"));
    if (!torque && r.has(QStringLiteral("tighteningFactor")) && r.has(QStringLiteral("method")) && !r.failed())
        r.fail(QStringLiteral("tighteningFactor"), o.value(QStringLiteral("tighteningFactor")),
               QStringLiteral("stands beside preload.method, which gives the scatter: give one of them"));
    if (auto k = r.number(QStringLiteral("nutFactor")))
        p.nutFactor = *k;
    if (auto t = r.number(QStringLiteral("tolerance")))
        p.tolerance = *t;
    if (auto m = r.choice(QStringLiteral("method"), tighteningMethodKeys()))
        p.method = tighteningMethodKeys().at(*m);
    if (auto a = r.number(QStringLiteral("tighteningFactor")))
        p.tighteningFactor = *a;
    if (auto mu = r.number(QStringLiteral("threadFriction")))
        p.threadFriction = *mu;
    p.headFriction = r.number(QStringLiteral("headFriction"));
    p.variation = r.number(QStringLiteral("variation"));
    p.nutFactorMin = r.number(QStringLiteral("nutFactorMin"));
    p.nutFactorMax = r.number(QStringLiteral("nutFactorMax"));
    r.finish();
}

// "service": the loads per bolt or the totals on the bolts, friction, interfaces, temperature.
void readService(const QJsonObject &o, JointSpec &spec, std::optional<AnalysisError> &error)
{
    Reader r(o, QStringLiteral("service"), error);
    auto &s = spec.service;
    if (auto v = r.integer(QStringLiteral("bolts"), 1, 1000))
        s.bolts = *v;
    // A load per bolt or the joint's total on the bolts, never both: the file would say
    // the load twice, and one of them wrongly.
    const auto total = [&](const QString &perBolt, const QString &key, std::optional<double> &into) {
        if (!r.has(key) || r.failed())
            return;
        if (r.has(perBolt))
            r.fail(key, o.value(key), QStringLiteral("and service.%1 are both given: give the load per bolt or the total on the bolts, not both").arg(perBolt));
        else if (!r.has(QStringLiteral("bolts")))
            r.fail(key, o.value(key), QStringLiteral("needs service.bolts, the number of bolts that share it"));
        else
            into = r.number(key);
    };
    total(QStringLiteral("axialMax"), QStringLiteral("axialTotal"), s.axialTotal);
    total(QStringLiteral("axialMin"), QStringLiteral("axialMinTotal"), s.axialMinTotal);
    total(QStringLiteral("transverse"), QStringLiteral("transverseTotal"), s.transverseTotal);
    if (auto v = r.number(QStringLiteral("axialMax")))
        s.axialMax = *v;
    if (auto v = r.number(QStringLiteral("axialMin")))
        s.axialMin = *v;
    s.shareTotals();
    if (!r.failed() && s.axialMin > s.axialMax) {
        if (!s.axialMinTotal && !s.axialTotal)
            r.fail(QStringLiteral("axialMin"), s.axialMin,
                   QStringLiteral("is above service.axialMax %1").arg(formatMessageNumber(s.axialMax)));
        else if (s.axialMin >= 0 && s.axialMax >= 0) // a total in it: compared per bolt; a
                                                     // negative load is the bounds' to name
            r.fail(QLatin1String(s.axialMinTotal ? "axialMinTotal" : "axialMin"), s.axialMinTotal.value_or(s.axialMin),
                   QStringLiteral("gives %1 %3 per bolt, above the greatest, %2 %3 per bolt")
                       .arg(formatMessageNumber(s.axialMin), formatMessageNumber(s.axialMax),
                            spec.units == UnitSystem::Metric ? QStringLiteral("N") : QStringLiteral("lbf")));
    }
    if (auto v = r.number(QStringLiteral("loadIntroduction")))
        s.loadIntroduction = *v;
    if (auto v = r.number(QStringLiteral("transverse")))
        s.transverse = *v;
    if (auto v = r.number(QStringLiteral("interfaceFriction")))
        s.interfaceFriction = *v;
    if (auto v = r.integer(QStringLiteral("interfaces"), 1, 100))
        s.interfaces = *v;
    if (auto v = r.number(QStringLiteral("temperatureChange")))
        s.temperatureChange = *v;
    if (auto c = r.choice(QStringLiteral("shearPlane"), kShearPlanes))
        s.shearPlane = static_cast<ShearPlane>(*c);
    if (auto c = r.choice(QStringLiteral("transverseLoad"), kTransverseLoads))
        s.transverseAlternates = *c == 1;
    r.finish();
}

// "embedding": a share of the preload, or VDI 2230's roughness classes.
void readEmbedding(const QJsonObject &o, JointSpec &spec, std::optional<AnalysisError> &error)
{
    Reader r(o, QStringLiteral("embedding"), error);
    auto &e = spec.embedding;
    if (r.has(QStringLiteral("percent")) && (r.has(QStringLiteral("roughness")) || r.has(QStringLiteral("load"))))
        r.fail(QStringLiteral("percent"), o.value(QStringLiteral("percent")),
               QStringLiteral("stands beside the roughness classes: give one of them"));
    if (auto p = r.number(QStringLiteral("percent"))) {
        e.mode = EmbeddingMode::Percent;
        e.percent = *p;
    }
    if (auto c = r.choice(QStringLiteral("roughness"), kRoughness)) {
        e.mode = EmbeddingMode::Vdi;
        e.roughness = static_cast<Roughness>(*c);
    }
    if (auto c = r.choice(QStringLiteral("load"), kLoads)) {
        e.mode = EmbeddingMode::Vdi;
        e.load = static_cast<LoadDirection>(*c);
    }
    r.finish();
}

// "fatigue": the endurance strength.
void readFatigue(const QJsonObject &o, JointSpec &spec, std::optional<AnalysisError> &error)
{
    Reader r(o, QStringLiteral("fatigue"), error);
    spec.fatigue.endurance = r.number(QStringLiteral("endurance"));
    r.finish();
}

// "engagement": the length, the internal thread's strength and the thread class.
void readEngagement(const QJsonObject &o, JointSpec &spec, std::optional<AnalysisError> &error)
{
    Reader r(o, QStringLiteral("engagement"), error);
    spec.engagement.length = r.number(QStringLiteral("length"));
    spec.engagement.internalTensile = r.number(QStringLiteral("internalTensile"));
    if (auto c = r.integer(QStringLiteral("class"), 2, 3))
        spec.engagement.threadClass = *c;
    r.finish();
}

// "factors": numbers by key; that each is one of the criteria's own and in its range is
// jointSpecFault's (factorsFault, the engine's own check).
void readFactors(const QJsonObject &o, JointSpec &spec, std::optional<AnalysisError> &error)
{
    Reader r(o, QStringLiteral("factors"), error);
    for (auto it = o.begin(); it != o.end() && !r.failed(); ++it)
        if (auto v = r.number(it.key()))
            spec.factors.insert(it.key(), *v);
    r.finish();
}

} // namespace

JointFileRead parseJointFile(const QByteArray &json)
{
    JointFileRead out;
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        out.error = AnalysisError{QStringLiteral("file"), QString(),
                                  QStringLiteral("is no JSON: %1 at character %2").arg(parseError.errorString()).arg(parseError.offset)};
        return out;
    }
    // Read strictly where QJsonDocument is lenient: a key given twice would be read as its
    // last value alone, and `1.` or `.5` are no JSON numbers.
    if (const std::optional<StrictJsonFault> strict = strictJsonFault(json)) {
        out.error = AnalysisError{strict->key, strict->value, strict->what};
        return out;
    }
    if (!doc.isObject()) {
        out.error = AnalysisError{QStringLiteral("file"), QString(), QStringLiteral("must hold one JSON object")};
        return out;
    }
    std::optional<AnalysisError> &error = out.error;
    const QJsonObject root = doc.object();
    Reader top(root, QString(), error);
    readFileKind(top, root);
    JointSpec spec;
    if (auto u = top.choice(QStringLiteral("units"), kUnits))
        spec.units = static_cast<UnitSystem>(*u);
    if (auto t = top.text(QStringLiteral("thread"), true))
        spec.thread = *t;
    if (auto m = top.choice(QStringLiteral("method"), kMethods))
        spec.method = static_cast<StiffnessMethod>(*m);

    if (!top.has(QStringLiteral("bolt")) && !top.failed())
        top.fail(QStringLiteral("bolt"), QJsonValue(QJsonValue::Undefined), QStringLiteral("is missing"));
    if (auto o = top.object(QStringLiteral("bolt")))
        readBolt(*o, spec, error);
    if (!top.has(QStringLiteral("members")) && !top.failed())
        top.fail(QStringLiteral("members"), QJsonValue(QJsonValue::Undefined), QStringLiteral("is missing"));
    if (auto o = top.object(QStringLiteral("members")))
        readMembers(*o, spec, error);
    if (auto o = top.object(QStringLiteral("preload")))
        readPreload(*o, spec, error);
    if (auto o = top.object(QStringLiteral("service")))
        readService(*o, spec, error);
    if (auto o = top.object(QStringLiteral("embedding")))
        readEmbedding(*o, spec, error);
    if (auto o = top.object(QStringLiteral("fatigue")))
        readFatigue(*o, spec, error);
    if (auto o = top.object(QStringLiteral("engagement")))
        readEngagement(*o, spec, error);
    if (auto c = top.choice(QStringLiteral("criteria"), kCriteria))
        spec.criteria = static_cast<Criteria>(*c);
    if (auto o = top.object(QStringLiteral("factors")))
        readFactors(*o, spec, error);
    top.finish();
    if (!out.error)
        out.error = jointSpecFault(spec);
    if (!out.error)
        out.spec = spec;
    return out;
}

JointFileRead readJointFile(const QString &path)
{
    JointFileRead out;
    const GuardedRead read = readRegularFile(path, kMaxJointFileBytes);
    if (read.fault != GuardedRead::Fault::None) {
        out.error = AnalysisError{QStringLiteral("file"), QString(), readFaultText(read, QStringLiteral("a joint file"), kMaxJointFileBytes)};
        return out;
    }
    return parseJointFile(read.bytes);
}

namespace {

QJsonObject layerJson(const LayerSpec &l)
{
    QJsonObject o{{QStringLiteral("thickness"), l.thickness}};
    if (!l.material.isEmpty())
        o.insert(QStringLiteral("material"), l.material);
    if (l.modulus)
        o.insert(QStringLiteral("modulus"), *l.modulus);
    if (l.expansion)
        o.insert(QStringLiteral("expansion"), *l.expansion);
    return o;
}

void insertIf(QJsonObject &o, const QString &key, const std::optional<double> &v)
{
    if (v)
        o.insert(key, *v);
}

} // namespace

QByteArray jointFileJson(const JointSpec &spec)
{
    QJsonObject bolt{{QStringLiteral("material"), spec.bolt.material},
                     {QStringLiteral("kind"), kKinds.at(int(spec.bolt.kind))},
                     {QStringLiteral("head"), kHeads.at(int(spec.bolt.head))}};
    if (spec.bolt.length > 0)
        bolt.insert(QStringLiteral("length"), spec.bolt.length);
    insertIf(bolt, QStringLiteral("threadLength"), spec.bolt.threadLength);
    insertIf(bolt, QStringLiteral("modulus"), spec.bolt.modulus);
    insertIf(bolt, QStringLiteral("stiffness"), spec.bolt.stiffness);
    insertIf(bolt, QStringLiteral("expansion"), spec.bolt.expansion);
    if (spec.bolt.nut != NutKind::Hex)
        bolt.insert(QStringLiteral("nut"), kNuts.at(int(spec.bolt.nut)));
    insertIf(bolt, QStringLiteral("nutHeight"), spec.bolt.nutHeight);
    insertIf(bolt, QStringLiteral("shearStrength"), spec.bolt.shearStrength);

    QJsonArray layers;
    for (const LayerSpec &l : spec.members.layers)
        layers.append(layerJson(l));
    QJsonObject members{{QStringLiteral("model"), kModels.at(int(spec.members.model))},
                        {QStringLiteral("coneAngle"), spec.members.coneAngle},
                        {QStringLiteral("layers"), layers}};
    insertIf(members, QStringLiteral("bearingDia"), spec.members.bearingDia);
    insertIf(members, QStringLiteral("holeDia"), spec.members.holeDia);
    insertIf(members, QStringLiteral("outerDia"), spec.members.outerDia);
    insertIf(members, QStringLiteral("supportDia"), spec.members.supportDia);
    insertIf(members, QStringLiteral("stiffness"), spec.members.stiffness);
    if (spec.members.tapped)
        members.insert(QStringLiteral("tapped"), layerJson(*spec.members.tapped));

    const auto &p = spec.preload;
    QJsonObject preload;
    insertIf(preload, QStringLiteral("threadFriction"), p.threadFriction);
    switch (p.source) {
    case PreloadSource::Value:
    case PreloadSource::ProofShare:
        if (p.source == PreloadSource::Value)
            preload.insert(QStringLiteral("value"), p.value);
        else
            preload.insert(QStringLiteral("proofShare"), p.proofShare);
        if (p.method.isEmpty())
            preload.insert(QStringLiteral("tighteningFactor"), p.tighteningFactor);
        else
            preload.insert(QStringLiteral("method"), p.method);
        break;
    case PreloadSource::Torque:
        preload.insert(QStringLiteral("torque"), p.torque);
        preload.insert(QStringLiteral("nutFactor"), p.nutFactor);
        preload.insert(QStringLiteral("tolerance"), p.tolerance);
        if (!p.method.isEmpty())
            preload.insert(QStringLiteral("method"), p.method);
        insertIf(preload, QStringLiteral("variation"), p.variation);
        insertIf(preload, QStringLiteral("nutFactorMin"), p.nutFactorMin);
        insertIf(preload, QStringLiteral("nutFactorMax"), p.nutFactorMax);
        insertIf(preload, QStringLiteral("headFriction"), p.headFriction);
        break;
    }
    const auto &s = spec.service;
    QJsonObject service{{QStringLiteral("loadIntroduction"), s.loadIntroduction},
                        {QStringLiteral("interfaceFriction"), s.interfaceFriction},
                        {QStringLiteral("interfaces"), s.interfaces},
                        {QStringLiteral("temperatureChange"), s.temperatureChange}};
    // Each load as it was given: per bolt, or the total with the number of bolts sharing it.
    const std::tuple<const char *, const char *, double, std::optional<double>> loads[] = {
        {"axialMax", "axialTotal", s.axialMax, s.axialTotal},
        {"axialMin", "axialMinTotal", s.axialMin, s.axialMinTotal},
        {"transverse", "transverseTotal", s.transverse, s.transverseTotal},
    };
    for (const auto &[perBolt, total, value, totalValue] : loads) {
        if (totalValue)
            service.insert(QLatin1String(total), *totalValue);
        else
            service.insert(QLatin1String(perBolt), value);
    }
    if (s.givesTotals() || s.bolts != 1)
        service.insert(QStringLiteral("bolts"), s.bolts);
    if (s.shearPlane)
        service.insert(QStringLiteral("shearPlane"), kShearPlanes.at(int(*s.shearPlane)));
    if (s.transverseAlternates) // a static load is the default, and old files stay as written
        service.insert(QStringLiteral("transverseLoad"), kTransverseLoads.at(1));
    QJsonObject embedding;
    if (spec.embedding.mode == EmbeddingMode::Percent) {
        embedding.insert(QStringLiteral("percent"), spec.embedding.percent);
    } else {
        embedding.insert(QStringLiteral("roughness"), kRoughness.at(int(spec.embedding.roughness)));
        embedding.insert(QStringLiteral("load"), kLoads.at(int(spec.embedding.load)));
    }
    QJsonObject fatigue;
    insertIf(fatigue, QStringLiteral("endurance"), spec.fatigue.endurance);
    QJsonObject engagement{{QStringLiteral("class"), spec.engagement.threadClass}};
    insertIf(engagement, QStringLiteral("length"), spec.engagement.length);
    insertIf(engagement, QStringLiteral("internalTensile"), spec.engagement.internalTensile);

    QJsonObject root{{QStringLiteral("torvex"), QStringLiteral("joint")},
                           {QStringLiteral("version"), kJointFileVersion},
                           {QStringLiteral("thread"), spec.thread},
                           {QStringLiteral("bolt"), bolt},
                           {QStringLiteral("method"), kMethods.at(int(spec.method))},
                           {QStringLiteral("members"), members},
                           {QStringLiteral("preload"), preload},
                           {QStringLiteral("service"), service},
                           {QStringLiteral("embedding"), embedding},
                           {QStringLiteral("fatigue"), fatigue},
                           {QStringLiteral("engagement"), engagement}};
    if (spec.criteria)
        root.insert(QStringLiteral("criteria"), kCriteria.at(int(*spec.criteria)));
    // An inch joint is written as it always was: "inch" is what a file without the key holds.
    if (spec.units != UnitSystem::Inch)
        root.insert(QStringLiteral("units"), kUnits.at(int(spec.units)));
    if (!spec.factors.isEmpty()) {
        QJsonObject factors;
        for (auto it = spec.factors.cbegin(); it != spec.factors.cend(); ++it)
            factors.insert(it.key(), it.value());
        root.insert(QStringLiteral("factors"), factors);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<QString> writeJointFile(const QString &path, const JointSpec &spec)
{
    return saveFileWhole(path, jointFileJson(spec));
}

QString jointFileWord(BoltKind kind) { return kKinds.at(int(kind)); }
QString jointFileWord(HeadType head) { return kHeads.at(int(head)); }
QString jointFileWord(NutKind nut) { return kNuts.at(int(nut)); }
QString jointFileWord(StiffnessMethod method) { return kMethods.at(int(method)); }
QString jointFileWord(MemberModel model) { return kModels.at(int(model)); }
QString jointFileWord(Roughness roughness) { return kRoughness.at(int(roughness)); }
QString jointFileWord(Criteria criteria) { return kCriteria.at(int(criteria)); }
QString jointFileWord(ShearPlane plane) { return kShearPlanes.at(int(plane)); }
QString jointFileWord(UnitSystem units) { return kUnits.at(int(units)); }

} // namespace torvex
