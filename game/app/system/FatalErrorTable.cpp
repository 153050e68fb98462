/*
 * Holds the fatal-error keys and texts in two static arrays and copies them into the table's
 * members on Build. Both arrays are indexed by the header's kLabel constants, so an entry's
 * position is its label. The texts are indexed by language first, in the order of language ids 1
 * to 4. The getters never fail: an unknown language falls back to the first row, and an unknown
 * label falls back to the unknown-error text or an empty key.
 */
#include "game/app/system/FatalErrorTable.h"

namespace
{

// Position carries the meaning: the entry at each kLabel index must be the key of that label.
// Adding a label means adding a key here, adding a text to every language row below and raising
// kLabelCount. More entries than kLabelCount do not compile.
const char* const kLabelKeys[FatalErrorTable::kLabelCount] = {
    "Label_OutOfSystemMemoryCloseApplications",
    "Label_OutOfVideoMemoryReduceQuality",
    "Label_UnableToLoadContent",
    "Label_UnableToInitialiseDirect3D",
    "Label_UnableToStartGame",
    "Label_ErrorWhileCreatingVideoResources",
    "Label_EncounteredCriticalError",
    "Label_UnableToResetDirect3DDevice",
    "Label_UnableToInitialiseSteam",
    "Label_UnknownError",
    "Label_NeedLogonToSteam",
};

// By language (English, French, German, Spanish), then by label.
const char16_t* const kTexts[FatalErrorTable::kLanguageCount][FatalErrorTable::kLabelCount] = {
    {
        u"Out of system memory.\nPlease try closing some applications and restart the game.",
        u"Out of video memory.\nPlease try closing some applications and restart the game. Also\n"
        u"try reducing your quality settings if this problem keeps occurring.",
        u"Unable to load the game content.\nPlease try reinstalling the game.",
        u"Unable to initialise Direct3D.\nPlease try reinstalling DirectX.",
        u"Unable to start the game.\nThe detected video hardware does not meet the minimum requirements.",
        u"Encountered a problem while creating video resources.\nPlease restart the game.",
        u"Encountered a critical error while rendering.\nPlease restart the game.",
        u"Unable to reset the Direct3D device.\nPlease restart the game.",
        u"Unable to initialize Steam.\nPlease make sure your Steam client is running.",
        u"An unknown error has occurred.",
        u"You need to be logged into Steam in either offline or online mode.",
    },
    {
        u"Mémoire système saturée.\nVeuillez fermer certaines applications et relancer le jeu.",
        u"Mémoire vidéo saturée.\nVeuillez fermer certaines applications et relancer le jeu. Si le\n"
        u"problème persiste, essayez de baisser les paramètres de qualité.",
        u"Chargement du contenu du jeu impossible.\nEssayez de réinstaller le jeu.",
        u"Lancement de Direct3D impossible.\nEssayez de réinstaller DirectX.",
        u"Lancement du jeu impossible.\nLe matériel vidéo détecté ne correspond pas à la configuration "
        u"minimale "
        u"requise.",
        u"Un problème est survenu pendant la création de ressources graphiques.\nVeuillez relancer le jeu.",
        u"Erreur critique survenue pendant le rendu.\nVeuillez relancer le jeu.",
        u"Réinitialisation du périphérique Direct3D impossible.\nVeuillez relancer le jeu.",
        u"Initialisation de Steam impossible.\nAssurez-vous que le client Steam est activé.",
        u"Une erreur inconnue est survenue.",
        u"Vous devez être connecté à Steam, en mode hors ligne ou en ligne.",
    },
    {
        u"Kein Systemspeicher mehr.\nBitte schließe einige Anwendungen und starte das Spiel neu.",
        u"Kein Grafikspeicher mehr.\nBitte schließe einige Anwendungen und starte das Spiel neu.\n"
        u"Sollte das Problem weiter auftreten, stelle bitte mal eine\ngeringere Grafikqualität ein.",
        u"Kann den Spielinhalt nicht laden.\nBitte versuche, das Spiel neu zu installieren.",
        u"Kann Direct3D nicht initialisieren.\nBitte versuche, DirectX neu zu installieren.",
        u"Kann Spiel nicht starten.\nDie entdeckte Hardware erfüllt nicht die Mindestvoraussetzungen.",
        u"Bei der Erstellung der Videoressourcen ist ein Problem aufgetreten.\nBitte starte das Spiel neu.",
        u"Kritischer Fehler beim Rendern.\nBitte starte das Spiel neu.",
        u"Kann das Direct3D-Gerät nicht zurücksetzen.\nBitte starte das Spiel neu.",
        u"Kann Steam nicht initialisieren.\nBitte vergewissere dich, dass der Steam-Client läuft.",
        u"Ein unbekannter Fehler ist aufgetreten.",
        u"Du musst bei Steam entweder im Offline- oder Onlinemodus eingeloggt sein.",
    },
    {
        u"Falta memoria de sistema.\nIntenta cerrar algunas aplicaciones y reinicia el juego.",
        u"Falta memoria de vídeo.\nIntenta cerrar algunas aplicaciones y reinicia el juego.\n"
        u"Reduce los ajustes de calidad si el problema continúa.",
        u"Imposible cargar el contenido del juego.\nIntenta instalar de nuevo el juego.",
        u"Imposible inicializar Direct3D.\nIntenta instalar de nuevo DirectX.",
        u"Imposible iniciar el juego.\nEl hardware de vídeo detectado no cumple con los requisitos mínimos.",
        u"Se ha producido un problema al crear recursos de vídeo.\nReinicia el juego.",
        u"Se ha producido un error crítico al renderizar.\nIntenta reiniciar el juego.",
        u"Imposible reiniciar el dispositivo de Direct3D.\nIntenta reiniciar el juego.",
        u"Imposible inicializar Steam.\nAsegúrate de que el cliente de Steam esté en ejecución.",
        u"Se ha producido un error desconocido.",
        u"Tienes que conectarte a Steam en el modo online u offline.",
    },
};

} // namespace

// The texts are copied into String and WString members, so the getters can hand them out by
// reference for the table's lifetime.
void FatalErrorTable::Build()
{
    for (int label = 0; label < kLabelCount; ++label)
        m_keys[label] = kLabelKeys[label];
    for (int language = 0; language < kLanguageCount; ++language)
    {
        // Each language row must list its texts in the same label order as the keys, or a label
        // would show another label's text.
        for (int label = 0; label < kLabelCount; ++label)
            m_texts[language][label] = kTexts[language][label];
    }
}

const String& FatalErrorTable::GetLabelKey(int label) const
{
    // A shared empty string, because the function returns a reference and needs an object that
    // outlives the call.
    static const String kNone;
    return label >= 0 && label < kLabelCount ? m_keys[label] : kNone;
}

const WString& FatalErrorTable::GetText(int languageId, int label) const
{
    // Language ids start at 1, so id 3 reads row 2. An id of 0, a negative id or one above
    // kLanguageCount reads row 0, the English row.
    const int language = languageId >= 1 && languageId <= kLanguageCount ? languageId - 1 : 0;
    // A label out of range falls back to kLabelUnknownError, so every caller gets some text.
    if (label < 0 || label >= kLabelCount)
        label = kLabelUnknownError;
    return m_texts[language][label];
}
