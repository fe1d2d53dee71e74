#pragma once

#include "ApproximatelyEqual.h"
#include "FactoryPresets.h"
#include "RandomPresetName.h"
#include "UserFolders.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

namespace ktw::Legacy
{
// Result ids of the options menu; 0 is a dismissed menu.
namespace OptionsMenuItemId
{
constexpr int smallSize = 1;
constexpr int mediumSize = 2;
constexpr int largeSize = 3;
constexpr int saveSizeAsDefault = 4;
constexpr int about = 5;
constexpr int loadPreset = 6;
constexpr int savePreset = 7;
constexpr int defaultPreset = 9;
constexpr int factoryPresetBase = 1000;  // factory preset i of category c: 1000 (c + 1) + i
constexpr int userPresetBase = 1000000;  // user preset k: 1000000 + k

constexpr int factoryPreset (int category, int index) { return factoryPresetBase * (category + 1) + index; }
} // namespace OptionsMenuItemId

// The interface sizes the menu offers.
namespace OptionsMenuSize
{
constexpr float small = 0.5f;
constexpr float medium = 0.666f;
constexpr float large = 1.0f;
} // namespace OptionsMenuSize

// The "Options" box of a plug-in window: a left release opens a menu with the interface
// sizes, the presets and the about panel. P is the processor (user preset folder, list,
// loader and writer), E the editor (scale, about panel, factory preset tables).
template <typename P, typename E>
class OptionsMenu : public juce::Component
{
public:
    OptionsMenu (P& p, E& e) : processor (p), editor (e)
    {
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
    }

    // Lets a product add entries of its own at the top of the menu.
    std::function<void (juce::PopupMenu&)> addExtraMenuItems;
    // After a preset was chosen from the menu: (category, index), (-1, k) for user preset k,
    // (-1, -1) for "Default".
    std::function<void (int category, int index)> onPresetChosen;
    // After "Load preset...", with the file's name.
    std::function<void (const juce::String&)> onPresetFileLoaded;

private:
    P& processor;
    E& editor;

public:
    bool showDefaultItem = true;
    bool showPresetsMenu = true;

    void mouseUp (const juce::MouseEvent& e) override
    {
        // At a release the framework's modifiers still name the button being released.
        if (! e.mods.isLeftButtonDown())
            return;

        // The menu answers 0 when the box goes while it is open; the box may be gone by then.
        juce::Component::SafePointer<OptionsMenu> safeThis (this);
        buildMenu().showMenuAsync (makeMenuOptions (*this, editor), [safeThis] (int result)
        {
            if (safeThis != nullptr)
                safeThis->handleMenuResult (result);
        });
    }

    void paint (juce::Graphics& g) override
    {
        const auto area = getLocalBounds();
        g.fillAll (juce::Colour (0xff1c1c1c));
        g.setColour (juce::Colours::black);
        g.drawRect (area.toFloat(), 1.0f);
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (15.0f * editor.getScale()));
        g.drawFittedText ("Options", area, juce::Justification::centred, 1);
    }

    // The whole menu as the box shows it.
    juce::PopupMenu buildMenu()
    {
        using namespace OptionsMenuItemId;

        juce::PopupMenu menu;

        if (addExtraMenuItems)
            addExtraMenuItems (menu);

        const auto scale = editor.getScale();
        juce::PopupMenu sizes;
        sizes.addItem (smallSize, "Small", true, ktw::approximatelyEqual (scale, OptionsMenuSize::small));
        sizes.addItem (mediumSize, "Medium", true, ktw::approximatelyEqual (scale, OptionsMenuSize::medium));
        sizes.addItem (largeSize, "Large", true, ktw::approximatelyEqual (scale, OptionsMenuSize::large));
        sizes.addSeparator();
        sizes.addItem (saveSizeAsDefault, "Save current size as default");
        menu.addSubMenu ("UI Size", sizes);

        if (showPresetsMenu)
            menu.addSubMenu ("Presets", buildPresetsMenu());

        menu.addItem (about, "About...");
        return menu;
    }

    juce::PopupMenu buildPresetsMenu()
    {
        using namespace OptionsMenuItemId;

        juce::PopupMenu menu;

        if (showDefaultItem)
            menu.addItem (defaultPreset, "Default");

        const auto categories = editor.getPresetCategories();
        for (int c = 0; c < categories.size(); ++c)
        {
            juce::PopupMenu category;
            const auto names = editor.getPresetNames (c);

            for (int i = 0; i < names.size(); ++i)
                category.addItem (factoryPreset (c, i), names[i]);

            menu.addSubMenu (categories[c], category);
        }

        const auto& userNames = processor.userPresetNames;
        if (! userNames.empty())
        {
            juce::PopupMenu user;
            for (size_t k = 0; k < userNames.size(); ++k)
                user.addItem (userPresetBase + static_cast<int> (k), userNames[k]);

            menu.addSubMenu ("User presets", user);
        }

        menu.addSeparator();
        menu.addItem (loadPreset, "Load preset...");
        menu.addItem (savePreset, "Save preset...");
        return menu;
    }

    // Acts on a result of the menu. Ids that name no current entry do nothing.
    void handleMenuResult (int result)
    {
        using namespace OptionsMenuItemId;

        switch (result)
        {
            case smallSize:         editor.setScale (OptionsMenuSize::small); return;
            case mediumSize:        editor.setScale (OptionsMenuSize::medium); return;
            case largeSize:         editor.setScale (OptionsMenuSize::large); return;
            case saveSizeAsDefault: editor.saveDefaultScale(); return;
            case about:             editor.showAbout(); return;
            case loadPreset:        doLoadPreset(); return;
            case savePreset:        doSavePreset(); return;
            case defaultPreset:     loadDefaultPreset(); return;
            default:                break;
        }

        if (result >= userPresetBase)
            loadUserPreset (result - userPresetBase);
        else if (result >= factoryPresetBase)
            loadFactoryPreset ((result - factoryPresetBase) / 1000, (result - factoryPresetBase) % 1000);
    }

    // "Load preset...": a native open dialog on the user preset folder.
    void doLoadPreset()
    {
        fileChooser = std::make_unique<juce::FileChooser> (juce::String(), getUserPresetFolder(), "*.xml", true, false, nullptr);
        fileChooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                                  [this] (const juce::FileChooser& chooser) { onPresetFileChosen (chooser); });
    }

    // "Save preset...": a native save dialog on the proposed file, asking before it replaces one.
    void doSavePreset()
    {
        fileChooser = std::make_unique<juce::FileChooser> (juce::String(), getProposedPresetFile(), "*.xml", true, false, nullptr);
        fileChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                      | juce::FileBrowserComponent::warnAboutOverwriting,
                                  [this] (const juce::FileChooser& chooser) { writeChosenPresetFile (chooser); });
    }

    void onPresetFileChosen (const juce::FileChooser& chooser) { loadPresetFile (chooser.getResult()); }
    void writeChosenPresetFile (const juce::FileChooser& chooser) { savePresetFile (chooser.getResult()); }

    // Loads a picked file (nothing for the empty file of a cancelled dialog) and proposes its
    // name for the next save, also when it held no usable preset.
    void loadPresetFile (const juce::File& file)
    {
        if (file == juce::File())
            return;

        processor.loadPresetXml (readPresetFile (file));
        presetName = file.getFileNameWithoutExtension();

        if (onPresetFileLoaded)
            onPresetFileLoaded (presetName);
    }

    // Writes the parameters to the chosen file (none for a cancelled dialog) and lists the
    // user presets afresh either way. Only ".xml" files are listed and offered, and not every
    // dialog adds the extension, so a name without it gets it; the dialog asked before
    // replacing the file it returned, so replacing the one with the extension is asked here.
    void savePresetFile (const juce::File& chosen)
    {
        if (chosen == juce::File())
        {
            processor.refreshUserPresetList();
            return;
        }

        const auto file = withPresetExtension (chosen);

        if (file == chosen || ! pathExists (file))
        {
            writePreset (file);
            return;
        }

        juce::Component::SafePointer<OptionsMenu> safeThis (this);
        editor.askOkCancel ("Replace preset?", "\"" + file.getFileName() + "\" already exists. Replace it?",
                            [safeThis, file] (bool replace)
                            {
                                if (safeThis == nullptr)
                                    return;

                                if (replace)
                                    safeThis->writePreset (file);
                                else
                                    safeThis->processor.refreshUserPresetList();
                            });
    }

    // Where the save dialog starts: the last loaded file's name, else a made-up one, as an
    // ".xml" file of the user preset folder.
    juce::File getProposedPresetFile() const
    {
        const auto name = presetName.isNotEmpty() ? presetName : makeRandomPresetName();
        return childNamed (getUserPresetFolder(), name + presetExtension);
    }

    // The name "Save preset..." proposes; empty when none is.
    const juce::String& getPresetName() const { return presetName; }

private:
    void loadDefaultPreset()
    {
        processor.loadPresetXml (FactoryPresets::getDefaultDocument());
        presetName.clear();

        if (onPresetChosen)
            onPresetChosen (-1, -1);
    }

    void loadFactoryPreset (int category, int index)
    {
        if (category >= editor.getPresetCategories().size() || index >= editor.getPresetNames (category).size())
            return;

        processor.loadPresetXml (editor.getPresetXml (category, index));

        if (onPresetChosen)
            onPresetChosen (category, index);
    }

    // The very file that was listed. One removed since, or that is no longer a regular file,
    // reads as empty text, which loads nothing.
    void loadUserPreset (int index)
    {
        const auto& files = processor.userPresetFiles;

        if (index < 0 || static_cast<size_t> (index) >= files.size())
            return;

        processor.loadPresetXml (readPresetFile (files[static_cast<size_t> (index)]));

        if (onPresetChosen)
            onPresetChosen (-1, index);
    }

    static constexpr const char* presetExtension = ".xml";

    // The file itself when its name ends in ".xml" (any case) or it is a folder (which the
    // write refuses), else the file with ".xml" added to its name, beside it.
    static juce::File withPresetExtension (const juce::File& file)
    {
        if (file.getFileName().endsWithIgnoreCase (presetExtension) || file.isDirectory())
            return file;

        return juce::File::createFileWithoutCheckingPath (file.getFullPathName() + presetExtension);
    }

    // A write that fails (read-only file or folder, full disk) is said in the window.
    void writePreset (const juce::File& file)
    {
        if (! processor.writePresetFile (file))
            editor.showMessage ("Preset not saved", "Could not write " + file.getFullPathName());

        processor.refreshUserPresetList();
    }

    std::unique_ptr<juce::FileChooser> fileChooser;
    juce::String presetName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OptionsMenu)
};
} // namespace ktw::Legacy
