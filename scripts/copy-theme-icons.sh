#!/usr/bin/env bash
# Copies the icons named in framework/pictures/icons/icons.map from the installed icon themes into
# framework/pictures/icons/, writes the attribution file and the Qt resource file that compiles
# them into kep_pictures. Run it by hand after changing the map and commit its output; the build
# never runs it.
#   copy-theme-icons.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
dest="$root/framework/pictures/icons"
map="$dest/icons.map"

# The themes the map draws from, as Debian packages and their folders under /usr/share/icons.
declare -A package_of=([tango]=tango-icon-theme [adwaita]=adwaita-icon-theme)
declare -A folder_of=([tango]=/usr/share/icons/Tango [adwaita]=/usr/share/icons/Adwaita)
# Bitmap sizes copied besides the SVG: the button glyph frames (24) and the icon strip cells (32).
png_sizes=(24 32)

missing=()
for package in "${package_of[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if [[ ${#missing[@]} -gt 0 ]]; then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    if [[ $(id -u) -ne 0 ]]; then
        command -v sudo >/dev/null || { echo "Run as root or install sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo_cmd=(sudo)
    fi
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

for theme in "${!folder_of[@]}"; do
    rm -rf "${dest:?}/$theme"
done

declare -A copied=()
files=()
line_no=0
while read -r picture store theme icon _; do
    line_no=$((line_no + 1))
    [[ -z "${picture:-}" || "$picture" == \#* ]] && continue
    case "$store" in image | graphics | both) ;; *)
        echo "icons.map:$line_no: unknown store '$store'" >&2; exit 1 ;;
    esac
    folder=${folder_of[$theme]:-}
    [[ -n "$folder" ]] || { echo "icons.map:$line_no: unknown theme '$theme'" >&2; exit 1; }
    key="$theme/$icon"
    [[ -n "${copied[$key]:-}" ]] && continue
    found=0
    if [[ -f "$folder/scalable/$icon.svg" ]]; then
        mkdir -p "$dest/$theme/scalable/$(dirname "$icon")"
        cp -L "$folder/scalable/$icon.svg" "$dest/$theme/scalable/$icon.svg"
        files+=("$theme/scalable/$icon.svg")
        found=1
    fi
    for size in "${png_sizes[@]}"; do
        source="$folder/${size}x${size}/$icon.png"
        [[ -f "$source" ]] || continue
        mkdir -p "$dest/$theme/$size/$(dirname "$icon")"
        cp -L "$source" "$dest/$theme/$size/$icon.png"
        files+=("$theme/$size/$icon.png")
        found=1
    done
    [[ $found -eq 1 ]] || { echo "icons.map:$line_no: no icon '$icon' in $folder" >&2; exit 1; }
    copied[$key]=1
done <"$map"

# The themes' licences travel with the copied icons.
for theme in "${!folder_of[@]}"; do
    [[ -d "$dest/$theme" ]] || continue
    cp "/usr/share/doc/${package_of[$theme]}/copyright" "$dest/$theme/COPYRIGHT"
done

{
    echo "# Where the button pictures come from"
    echo
    echo "The icons in this folder are copied by scripts/copy-theme-icons.sh from Debian's icon"
    echo "themes, chosen by meaning in icons.map. They are unchanged; our code derives the disabled,"
    echo "lighted and tinted variants when a picture is first used."
    echo
    for theme in tango adwaita; do
        [[ -d "$dest/$theme" ]] || continue
        version=$(dpkg-query -W -f='${Version}' "${package_of[$theme]}")
        echo "- $theme/: Debian package ${package_of[$theme]} $version."
        echo "  Copyright and licence: $theme/COPYRIGHT (copied from the package)."
    done
    echo
    echo "The Tango icons are in the public domain. The Adwaita icons are by the GNOME Project"
    echo "(https://gitlab.gnome.org/GNOME/adwaita-icon-theme) and licensed under the Creative Commons"
    echo "Attribution-Share Alike 3.0 Unported licence (or LGPL-3); see adwaita/COPYRIGHT."
} >"$dest/ATTRIBUTION.md"

{
    echo '<!DOCTYPE RCC>'
    echo '<!-- Written by scripts/copy-theme-icons.sh. -->'
    echo '<RCC version="1.0">'
    echo '<qresource prefix="/icons">'
    echo '    <file>icons.map</file>'
    printf '    <file>%s</file>\n' "${files[@]}" | sort
    echo '</qresource>'
    echo '</RCC>'
} >"$dest/icons.qrc"

echo "Copied ${#copied[@]} icons (${#files[@]} files) into $dest"
