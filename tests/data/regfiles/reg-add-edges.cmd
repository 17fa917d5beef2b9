reg add "HKCU\Software\Blizzard Entertainment\Warcraft III" /v "Battle.net Gateways" /t REG_BINARY /d 313030310030300061003800410000 /f
echo first >nul & reg add "HKCU\Software\Battle.net\Configuration" -v "Diablo II Battle.net Gateways" -t REG_MULTI_SZ -s , -d "1001,01,q\"uote.example,8,Q" -f >nul 2>&1
reg add HKCU\Software\Battle.net\Configuration\ /v "Battle.net Gateways" /t REG_MULTI_SZ /d "1001\001\0a\0\0A" /f
