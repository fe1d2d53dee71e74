#include "ClapEditorHost.h"

ClapEditorHost::ClapEditorHost (juce::AudioProcessor& processor)
{
    setOpaque (true);
    editor.reset (processor.createEditorIfNeeded());

    if (editor != nullptr)
    {
        addAndMakeVisible (*editor);
        editor->setTopLeftPosition (0, 0);
        fitToEditor();
    }
}

ClapEditorHost::~ClapEditorHost()
{
    // Menus opened from the editor are modal and may sit inside it: closed first, as the
    // framework's own plug-in clients do, so none lingers invisible and catches the next click.
    if (editor != nullptr)
        juce::PopupMenu::dismissAllActiveMenus();

    // The editor goes first: the processor must never outlive a view of itself being torn down.
    editor = nullptr;
}

void ClapEditorHost::setHostScale (float newScale)
{
    hostScale = newScale;

    if (editor == nullptr)
        return;

    // The logical bounds are read before the scale changes and put back after it, so only the
    // transform grows: a 400 x 300 editor at 1.5 makes this component 600 x 450.
    const auto unscaledBounds = editor->getLocalBounds();
    editor->setScaleFactor (hostScale);
    editor->setBounds (unscaledBounds);
    fitToEditor();
}

juce::Point<int> ClapEditorHost::getHostSize() const
{
    const auto desktopScale = juce::Desktop::getInstance().getGlobalScaleFactor();
    return { juce::roundToInt ((float) getWidth() * desktopScale), juce::roundToInt ((float) getHeight() * desktopScale) };
}

void ClapEditorHost::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black);
}

void ClapEditorHost::childBoundsChanged (juce::Component*)
{
    if (fitting || editor == nullptr)
        return;

    const auto before = getBounds();
    fitToEditor();

    if (getBounds() != before && onEditorResized != nullptr)
    {
        const auto size = getHostSize();
        onEditorResized (size.x, size.y);
    }
}

void ClapEditorHost::fitToEditor()
{
    if (editor == nullptr)
        return;

    // Moving the editor calls childBoundsChanged again; the flag makes that nested call return at
    // once.
    const juce::ScopedValueSetter<bool> guard (fitting, true);
    editor->setTopLeftPosition (0, 0);
    setSize (editor->getBoundsInParent().getWidth(), editor->getBoundsInParent().getHeight());
}
