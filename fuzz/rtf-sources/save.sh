#!/bin/sh
# Sauvegarde du répertoire « home »
for f in *.txt; do
  echo "copie de $f"   # à faire
done
