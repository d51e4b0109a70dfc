// The station list reader: any file builds a tree whose every station keeps
// its URLs, and reading the same bytes twice gives the same tree.
#include "stations/radiocl.h"
#include "stations/treeitem.h"
#include "stations/treemodel.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {

TreeModel &model()
{
    fuzzsupport::quietTraces();
    fuzzsupport::useScratchAppPath();
    static TreeModel instance;
    return instance;
}

// Folders as "[title]", stations as "title|url|url", nested in braces.
QString shape(const TreeItem *pItem)
{
    const RadioCL *radio = pItem->radio();
    QString out = radio ? radio->StationTitle + QLatin1Char('|') +
                              (radio->URLs ? radio->URLs->join('|') : QString())
                        : QLatin1Char('[') + pItem->data(0).toString() + QLatin1Char(']');
    if (!pItem->childItems.isEmpty()) {
        out += QLatin1Char('{');
        for (const TreeItem *child : pItem->childItems) {
            FUZZ_CHECK(child->parent() == pItem);
            FUZZ_CHECK(!(child->childCount() > 0 && !child->getIsFolder()));
            out += shape(child) + QLatin1Char(',');
        }
        out += QLatin1Char('}');
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TreeModel &tree = model();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    TreeItem first({QStringLiteral("Title")}, nullptr);
    tree.setupModelData(bytes, &first);
    TreeItem second({QStringLiteral("Title")}, nullptr);
    tree.setupModelData(bytes, &second);
    FUZZ_CHECK(shape(&first) == shape(&second));
    return 0;
}
