// Session.cpp - the run of one input, the oracle after each operation, the choices operations
// make, and the transaction levels.
#include "Session.hpp"

#include <orv/ModelImpl.hpp>

#include <unordered_set>

namespace kel::fuzz::model {

Session::Session(InputBytes& input)
    : mInput(input)
    , mValues(input, [this] { return pickElement(); })
{
    const orv::ModelConstellation constellation = orv::ModelConstellation::createGroup();
    for (std::size_t m = 0; m < 2; ++m) {
        mModels[m] = orv::Model::create(modelIdentities[m], constellation, orv::DefaultWorkQueueFactory());
    }
    check();
}

void Session::run()
{
    for (int operation = 0; operation < maxOperations && !mInput.empty(); ++operation) {
        switch (mInput.between(0, 15)) {
        case 0:
        case 1: createElement(); break;
        case 2:
        case 3: accessReflectively("writing", &Session::writeReflectively); break;
        case 4: accessReflectively("reading", &Session::readReflectively); break;
        case 5: editSequence(); break;
        case 6: destroyElement(); break;
        case 7: makeProxy(); break;
        case 8: beginLevel(); break;
        case 9: commitLevel(); break;
        case 10: abandonLevel(); break;
        case 11: endOuterLevel(); break;
        case 12: buildHostileTree(); break;
        case 13: reuseBuilder(); break;
        case 14: compareRoads(); break;
        default: accessReflectively("writing", &Session::writeReflectively); break;
        }
        check();
    }
    // Every level still open is abandoned, innermost first, and must restore.
    for (std::size_t m = 0; m < 2; ++m) {
        while (!mLevels[m].empty()) {
            abandonInnermost(static_cast<ModelIndex>(m));
            check();
        }
    }
}

void Session::check()
{
    std::array<std::unordered_set<const Impl*>, 2> live;
    // The writer reads as a host does (a read may drop a stale child): the models are checked as
    // it leaves them.
    for (std::size_t m = 0; m < 2; ++m) {
        mJson[m] = modelJson(mModels[m], modelNames[m]);
        live[m] = requireConsistent(mModels[m], modelNames[m]);
    }
    for (const orv::ModelElement& kept : mKept) {
        if (kept->isValid()) {
            const ModelIndex m = modelOf(kept);
            KEL_FUZZ_REQUIRE(m != noModel && live[m].contains(kept.get()),
                             "a live " + classNameOf(*kept) + " is listed by neither model");
        }
    }
}

void Session::requireUnchanged(const std::string& what, const Refusal& refusal)
{
    for (std::size_t m = 0; m < 2; ++m) {
        const std::string now = modelJson(mModels[m], modelNames[m]);
        KEL_FUZZ_REQUIRE(now == mJson[m], what + " was refused (" + refusal.key + ": " + refusal.text +
                                              ") but changed model " + modelNames[m] + "\nbefore: " + mJson[m] +
                                              "\nafter:  " + now);
    }
}

void Session::requireOutcome(const Expectation& expected, const std::optional<Refusal>& refusal,
                             const std::string& what)
{
    if (expected.outcome == Expectation::refused) {
        KEL_FUZZ_REQUIRE(refusal.has_value(), what + " was taken: " + expected.why);
    } else if (expected.outcome == Expectation::taken) {
        KEL_FUZZ_REQUIRE(!refusal.has_value(),
                         what + " was refused (" + refusal->key + ": " + refusal->text + "): " + expected.why);
    }
}

ModelIndex Session::modelOf(const orv::ModelElement& element) const
{
    for (std::size_t m = 0; m < 2; ++m) {
        if (element->getModelImpl() == mModels[m].get()) {
            return static_cast<ModelIndex>(m);
        }
    }
    return noModel;
}

ModelIndex Session::pickBinding()
{
    const int choice = mInput.between(0, 5);
    return choice < 2 ? static_cast<ModelIndex>(choice) : noModel;
}

const boost::uuids::uuid& Session::pickIdentity()
{
    const std::size_t choice = mInput.below(2 * identities.size());
    return identities[choice < identities.size() ? choice : 0];
}

orv::ModelElement Session::pickElement()
{
    const auto choice = mInput.byte();
    if (choice < 48 && !mKept.empty()) {
        return mKept[choice % mKept.size()];
    }
    const std::vector<orv::ModelElement> elements = mModels[choice & 1]->getElements();
    if (elements.empty()) {
        return orv::ModelElement();
    }
    return elements[mInput.below(elements.size())];
}

orv::ModelElement Session::pickElementOf(const orv::meta::ClassImpl* metaClass)
{
    std::vector<orv::ModelElement> candidates;
    for (const orv::Model& model : mModels) {
        for (orv::ModelElement& element : model->getElements()) {
            if (element->isValid() && element->getMetaClass().get() == metaClass) {
                candidates.push_back(std::move(element));
            }
        }
    }
    if (candidates.empty()) {
        return orv::ModelElement();
    }
    return candidates[mInput.below(candidates.size())];
}

orv::meta::Property Session::pickProperty(const orv::meta::Class& metaClass)
{
    std::vector<orv::meta::Property> properties = allProperties(metaClass);
    if (properties.empty() || mInput.between(0, 7) == 0) {
        properties = allProperties(*pickClass().metaClass);
    }
    if (properties.empty()) {
        return orv::meta::Property();
    }
    return properties[mInput.below(properties.size())];
}

void Session::keep(const orv::ModelElement& element)
{
    if (!element.get()) {
        return;
    }
    if (mKept.size() == maxKeptElements) {
        mKept.erase(mKept.begin());
    }
    mKept.push_back(element);
}

bool Session::full() const
{
    return mModels[0]->getElementCount() > maxElements || mModels[1]->getElementCount() > maxElements;
}

void Session::beginLevel()
{
    const ModelIndex m = pickModel();
    if (mLevels[m].size() == maxLevels) {
        return;
    }
    trace(std::string("beginning a level of model ") + modelNames[m]);
    mLevels[m].push_back(Level{mModels[m]->beginTransaction(false), mJson[m], mJson[1 - m]});
}

void Session::commitLevel()
{
    const ModelIndex m = pickModel();
    if (mLevels[m].empty()) {
        return;
    }
    const std::string what = std::string("committing the innermost level of model ") + modelNames[m];
    requireOutcome(Expectation::take("the innermost level"),
                   tryTo(what, [&] { mLevels[m].back().transaction.commit(); }), what);
    mLevels[m].pop_back();
}

void Session::abandonInnermost(ModelIndex m)
{
    trace(std::string("abandoning the innermost level of model ") + modelNames[m]);
    {
        const orv::Transaction ending = std::move(mLevels[m].back().transaction); // ends without commit
    }
    const Level abandoned = std::move(mLevels[m].back());
    mLevels[m].pop_back();
    requireRestored(m, abandoned, "abandoning the innermost level");
}

void Session::abandonLevel()
{
    const ModelIndex m = pickModel();
    if (!mLevels[m].empty()) {
        abandonInnermost(m);
    }
}

void Session::endOuterLevel()
{
    const ModelIndex m = pickModel();
    const bool commit = mInput.flag();
    if (mLevels[m].size() < 2) {
        return;
    }
    const std::size_t outer = mInput.below(mLevels[m].size() - 1);
    if (commit) {
        const std::string what = std::string("committing an outer level of model ") + modelNames[m];
        const auto refusal = tryTo(what, [&] { mLevels[m][outer].transaction.commit(); });
        requireOutcome(Expectation::refuse("inner levels are open"), refusal, what);
        KEL_FUZZ_REQUIRE(refusal->kind == orv::FrameworkError::Kind::TransactionMisuse,
                         what + " was refused otherwise: " + refusal->text);
        requireUnchanged(what, *refusal);
        return;
    }
    trace(std::string("abandoning an outer level of model ") + modelNames[m]);
    {
        const orv::Transaction ending = std::move(mLevels[m][outer].transaction);
    }
    const Level abandoned = std::move(mLevels[m][outer]);
    mLevels[m].resize(outer); // the inner levels' objects end as no-ops
    requireRestored(m, abandoned, "abandoning an outer level");
}

void Session::requireRestored(ModelIndex m, const Level& level, const std::string& what)
{
    const ModelIndex other = 1 - m;
    const std::string now = modelJson(mModels[m], modelNames[m]);
    const std::string untouched = modelJson(mModels[other], modelNames[other]);
    if (!mAcrossModels || untouched == level.otherBefore) {
        KEL_FUZZ_REQUIRE(now == level.before, what + " of model " + modelNames[m] +
                                                  " did not restore it\nbefore: " + level.before + "\nafter:  " + now);
    }
    if (!mAcrossModels) {
        KEL_FUZZ_REQUIRE(untouched == mJson[other], what + " of model " + modelNames[m] + " changed model " +
                                                        modelNames[other] + "\nbefore: " + mJson[other] +
                                                        "\nafter:  " + untouched);
    }
}

} // namespace kel::fuzz::model
